#!/bin/sh
# Outside key-map and event libraries find the editor's two engines in the
# program by name, with C linkage.
for name in INITKBDMAC EVENTMGRINIT; do
  nm -D --defined-only "$1" | grep -q " T $name\$" || { echo "$name is not exported by name"; exit 1; }
done
echo ok
