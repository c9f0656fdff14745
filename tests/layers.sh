#!/bin/sh
# The layer rule on the source tree: a file may include headers of its own
# folder and of the folders below it, never of a layer beside or above it.
# The database engine sits beside the language engine, so neither reaches the
# other; only the data layer and those above it use both. A subfolder with
# a row of its own follows its row, not its parent's.
# Usage: layers.sh SOURCE_ROOT
root=${1:?source root}
status=0
# folder      the folders its files may include
table=$(cat <<'TABLE'
host
resources
platform     host resources
engine       platform host resources
vxe          host
data         engine vxe platform host resources
html         engine platform host resources
report       engine platform host resources
report/output_window  report app engine platform host resources
TABLE
)
while read -r folder allowed; do
  [ -d "$root/$folder" ] || continue
  own=$(echo "$table" | awk -v parent="$folder/" 'index($1, parent) == 1 { n = split($1, p, "/"); print "--exclude-dir=" p[n] }')
  bad=$(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' --include='*.cpp' --include='*.h' \
          $own "$folder" | awk -v allowed=" $folder $allowed " '{
            target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
            if (index(allowed, " " target " ") == 0) print
          }')
  if [ -n "$bad" ]; then
    echo "$folder may include only: $folder $allowed"
    echo "$bad"
    status=1
  fi
done <<ROWS
$table
ROWS
exit $status
