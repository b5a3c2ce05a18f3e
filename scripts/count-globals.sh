#!/usr/bin/env bash
# Counts the mutable namespace-scope variables of the portable core, from the sources (no build):
# clang-query parses every file the subsystems' libraries compile on linux (src/**/*.cpp outside
# ui/ folders and platform/win32, not *_main.cpp) and lists each variable definition with static or thread
# storage that is not inside a function and whose type is not const (so constexpr, const
# objects and arrays of const elements are left out; a pointer to const is counted, since the
# pointer can be set). A reference is left out: a name kept as a reference into a record adds no
# state of its own, and the record counts once. A static data member counts at its definition; a
# template's variable once however often it is instantiated. Only definitions in src/ outside ui/
# folders count, each once by its place (file, line, column) and name, however many files
# include it. It prints one line per variable (place, name, source line) and, last, the count.
#
#   scripts/count-globals.sh                 the working tree
#   scripts/count-globals.sh --rev REV       the sources of commit REV (taken with git archive)
#   scripts/count-globals.sh --quiet ...     the count only
#
# Needs clang-query (Debian: clang-tools). A file clang cannot parse is named on stderr and the
# script fails, so a count never silently leaves part of the tree out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
quiet=0 rev=
while [ $# -gt 0 ]; do
  case $1 in
    --quiet) quiet=1 ;;
    --rev) rev=$2; shift ;;
    *) echo "usage: $0 [--quiet] [--rev REV]" >&2; exit 2 ;;
  esac
  shift
done
command -v clang-query >/dev/null || { echo "clang-query is needed (apt-get install clang-tools)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$top/src
if [ -n "$rev" ]; then
  git -C "$top" archive "$rev" src | tar -x -C "$work"
  src=$work/src
fi

cat >"$work/query" <<'EOF'
set output diag
enable output dump
match varDecl(hasGlobalStorage(), isDefinition(), unless(isStaticLocal()), unless(hasAncestor(functionDecl())), unless(hasType(isConstQualified())), unless(hasType(referenceType())), unless(isExpansionInSystemHeader()))
EOF

hpdf=$(dirname "$(find /usr/include -name hpdf.h -print -quit 2>/dev/null || true)")
find "$src" -name '*.cpp' -not -path '*/ui/*' -not -path '*/platform/win32/*' -not -name '*_main.cpp' |
  sort >"$work/files"
# One clang-query per file, four at a time; a file's matches and errors go to files of its own.
export work src hpdf
xargs -P 4 -I{} bash -c '
  f={}; n=$(echo "$f" | md5sum | cut -c1-12)
  clang-query -f "$work/query" "$f" -- -std=c++17 -x c++ -I"$src" -I"$hpdf" -w >"$work/$n.out" 2>&1 || true
  if grep -q " error: " "$work/$n.out"; then echo "${f#"$src"/}" >>"$work/failed"; grep " error: " "$work/$n.out" | head -3 >&2; fi
' <"$work/files"
if [ -s "$work/failed" ]; then
  echo "clang-query could not parse:" >&2; sed 's/^/  /' "$work/failed" >&2; exit 1
fi

# Each match: "<path>:<line>:<col>: note: "root" binds here" and the source line (the place
# where the definition is written, a macro's use for one made by a macro), then the AST dump's
# "VarDecl ... <name> '<type>'" line. A variable is its place and name (a table macro defines
# many at one place); only src/ outside ui/ folders counts.
cat "$work"/*.out |
  awk -v src="$src/" '
    / note: "root" binds here$/ { place = $1; sub(/:$/, "", place); getline text; sub(/^[ \t]+/, "", text); next }
    /^VarDecl 0x/ && place != "" {
      name = $0; sub(/ \x27.*$/, "", name); sub(/^.* /, "", name)
      if (index(place, src) == 1 && place !~ /\/ui\//) print substr(place, length(src) + 1) "\t" name "\t" text
      place = "" }' |
  sort -u -t$'\t' -k1,2 >"$work/list"
[ "$quiet" = 1 ] || cat "$work/list"
wc -l <"$work/list"
