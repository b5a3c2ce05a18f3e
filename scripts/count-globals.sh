#!/usr/bin/env bash
# Lists the mutable namespace-scope variables of the portable core: every data object in a
# writable section (.data, .bss and their thread-local forms; not .data.rel.ro, not .rodata) of
# the objects of karv_core in a linux build, by its demangled name, with the object it is in.
# Left out: what the compiler makes (vtables, typeinfo, guard variables, the sanitizers'
# symbols, string literals) and function-local statics. A variable that several objects share
# (an inline or template one) counts once. The last line is the count.
#
#   scripts/count-globals.sh [BUILD_DIR]     (default: build/linux)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/linux}
objs=$build/src/CMakeFiles/karv_core.dir
[ -d "$objs" ] || { echo "no karv_core objects in $build (build the linux preset first)" >&2; exit 1; }
find "$objs" -name '*.o' -not -path '*/ui/*' | sort | while read -r o; do
  objdump -t -C "$o" |
    awk -v obj="${o#"$objs"/}" '
      $0 ~ / O (\.data|\.bss|\.tdata|\.tbss)(\.[^ \t]*)?[ \t]/ && $0 !~ / O \.data\.rel\.ro/ {
        name = $0
        sub(/^.*[ \t][0-9a-f]+[ \t]+/, "", name)          # after the size column
        sub(/^\.hidden /, "", name)
        if (name ~ /^(__odr_asan|__asan|__sancov|__ubsan|\.L|DW\.ref\.|vtable for|typeinfo|guard variable|construction vtable)/) next
        local = name
        gsub(/\(anonymous namespace\)/, "", local)
        if (local ~ /\)( const)?( volatile)?( &&?)?::/) next   # a function-local static
        if (name ~ /^(_ZZ|_ZGV|_ZTV|_ZTI|_ZTS)/) next
        # A file-local variable is one per object; a shared one (inline, template) is one by its name.
        print name "\t" (substr($0, 18, 1) == "l" ? obj : "(shared)")
      }'
done | sort -u | tee /dev/stderr | wc -l
