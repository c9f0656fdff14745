#!/usr/bin/env bash
# Installs the packages the build needs (only those missing), then configures
# and builds: the targets named as arguments first (the program, for
# scripts/run.sh), then everything else unless VORN_ONLY_TARGETS is set.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(g++ cmake ninja-build ccache libgtest-dev libgmock-dev libbenchmark-dev libicu-dev pkg-config python3-dbfread python3-dbf clang libclang-rt-14-dev tzdata libedit-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libdbd-xbase-perl  # the outside reader of our index files in the tests
  libssl-dev  # table security: password hashes and the cipher of protected tables
  libsqlite3-dev sqlite3  # local SQL; sqlite3 makes the ODBC tests' databases
  libjpeg-dev  # pictures of other formats become JPEG for the web pages
  libpng-dev  # the Image control reads PNG pictures
  libtiff6  # the tests write CCITT-coded TIFF files through it (an outside writer)
  ghostscript  # renders the PostScript a picture sends to a PostScript printer, in the tests
  python3-pil  # the picture tests: makes GIF and TIFF files and reads our GIF and WMF files back
  imagemagick  # the picture tests: makes interlaced GIF, 4-bit and min-is-white TIFF files
  giflib-tools  # the picture tests: giftext lists the GIF files made and written
  libtiff-tools  # the picture tests: tiffcp makes big-endian TIFF files of several strips, tiffinfo shows what one holds
  libwmf-bin emf2svg  # the picture tests: wmf2svg and emf2svg-conv convert the metafiles we play
  libffi-dev  # EXTERN calls functions of outside libraries
  libodbc2 unixodbc odbcinst libsqliteodbc  # ODBC through the driver manager; the SQLite driver for its tests
  libx11-dev libxext-dev xvfb libxtst-dev libxfixes-dev  # the X11 back end (with shaped windows); Xvfb, XTest and the cursor's picture for its tests
  libxml2-utils python3-html5lib  # HTML parsers that read the pages of the web output tests
  poppler-utils  # pdfinfo, pdftoppm and pdftotext read back the printer's documents in the tests
  gnumeric  # ssconvert reads back the worksheets COPY TO writes, in the tests
  postgresql odbc-postgresql  # a database server and its ODBC driver: the ODBC tests start a private server
  python3-pyodbc  # for benchmarks only: the Python ODBC client of bench/odbc/server_walk.sh
  lua5.4)  # lua5.4: for benchmarks only (bench/vs_lua.sh)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
build=${VORN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja ${VORN_CMAKE_ARGS:-}
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$(nproc)" --target "$@"
  [ -n "${VORN_ONLY_TARGETS:-}" ] && exit 0
fi
cmake --build "$build" -j "$(nproc)"
