#!/usr/bin/env bash
# Fails when a shipped binary carries code that only tests use: a function
# that test code calls and no shipped code does (a test switch's setter, a
# query of state only tests read), or test code linked into the binary.
#
# How it decides, from the objects themselves and not from a list of names:
# - The shipped code is every object of the build folder that a shipped
#   binary's link took in, as its link map lists them (objects, and the
#   archive members it pulled); system libraries do not count.
# - The test code is every object whose source lies under tests/
#   (compile_commands.json), and the test-only objects and archives given.
# - A function is called by shipped code when a shipped object, of any of
#   the binaries, names it. Undefined symbols (nm -u) show
#   the calls between objects; a call inside the defining object shows as
#   a relocation of that object's code or data (readelf -r, without the
#   debug and unwind sections), or, where the compiler inlined every call,
#   as an inlined instance in that object's debug information.
# - The tools' and benchmarks' own objects count as callers too: they are
#   not tests. A call of a complete or a base object constructor (C1, C2)
#   or destructor (D1, D2) is a call of the one function.
# - A function that a shipped binary defines (a global function of one of
#   its shipped objects), that test code names and that no other code calls
#   fails the check, unless test_only_api.txt keeps it as a layer's API; so
#   does a binary whose link took in test code.
# Prints each failure with the binary. Usage:
#   test_only_callers.sh <build folder> <source folder> <test-only object or archive>... -- <binary> <link map>...
set -euo pipefail
export LC_ALL=C

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shift 2
extra_tests=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    # A generator expression's list of objects arrives as one argument.
    IFS=';' read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do extra_tests+=("${part//\/.\//\/}"); done
    shift
done
[ "${1:-}" = "--" ] || { echo "usage: $0 <build> <source> <test code>... -- <binary> <map>..." >&2; exit 2; }
shift
[ $(($# % 2)) -eq 0 ] && [ $# -gt 0 ] || { echo "$0: a link map for each binary" >&2; exit 2; }

# The complete and base object constructors and destructors (C1/C2, D1/D2)
# are one function to the caller: a call to either is a call.
same_function() { sed -E 's/C1(E|I|B)/C2\1/g; s/D1(E|I|B)/D2\1/g'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Paths in a link map are relative to where the link ran: the build folder
# (Ninja) or the map's own folder.
resolve() {
    local path=$1 map_dir=$2
    case $path in
    /*) echo "$path" ;;
    *) if [ -e "$build/$path" ]; then echo "$build/$path"; else echo "$map_dir/$path"; fi ;;
    esac
}

# The test code: objects of sources under tests/, and the test-only ones given.
compile_db=$build/compile_commands.json
[ -f "$compile_db" ] || { echo "$compile_db: missing (CMAKE_EXPORT_COMPILE_COMMANDS)"; exit 1; }
awk -v tests="$source/tests/" -v build="$build" '
    # Each entry names the object after -o in its command, then its source.
    /^[[:space:]]*"command":/ { out = $0; sub(/.* -o /, "", out); sub(/ .*/, "", out) }
    /^[[:space:]]*"file":/ {
        file = $0; sub(/^[^:]*:[[:space:]]*"/, "", file); sub(/",?[[:space:]]*$/, "", file)
        print (index(file, tests) == 1 ? "test " : "other ") (out ~ /^\// ? out : build "/" out)
    }' "$compile_db" >"$work/objects"
awk '$1 == "test" { print $2 }' "$work/objects" >"$work/test_objects"
printf '%s\n' "${extra_tests[@]}" >>"$work/test_objects"
# Only what was built: with no test code at all the check would pass unseen.
while IFS= read -r object; do if [ -f "$object" ]; then echo "$object"; fi; done <"$work/test_objects" >"$work/test_built"
[ -s "$work/test_built" ] || { echo "no test code built under $build"; exit 1; }
# Names the test code calls (nm fails on an object without symbols: skipped).
{ xargs nm -P -u <"$work/test_built" 2>/dev/null || true; } | awk '$2 == "U" || $2 == "w" { print $1 }' | same_function | sort -u >"$work/test_calls"

# The shipped inputs of each binary, as nm -A -P names them: file or
# archive[member].
binaries=()
while [ $# -gt 0 ]; do
    binary=$1 map=$2
    shift 2
    binaries+=("$binary")
    if ! nm "$binary" >/dev/null 2>&1 || [ -z "$(nm "$binary" 2>/dev/null | head -1)" ]; then
        # A stripped binary would pass unseen.
        echo "$binary: no symbols to check"
        status=1
        continue
    fi
    [ -f "$map" ] || { echo "$binary: no link map $map"; status=1; continue; }
    map_dir=$(cd "$(dirname "$map")" && pwd)
    inputs=$work/inputs.${#binaries[@]}
    {
        # Archive members pulled in: "archive(member)" first on a line.
        awk '/^Archive member included/ { on = 1; next } /^(Discarded|Allocating|Memory|Linker)/ { on = 0 }
             on && /^[^ \t]/ && $1 ~ /\(.*\)$/ { print $1 }' "$map" | while IFS= read -r line; do
            archive=${line%%(*}
            member=${line#*(}
            echo "$(resolve "$archive" "$map_dir")[${member%)}]"
        done
        awk '$1 == "LOAD" && $2 ~ /\.o(bj)?$/ { print $2 }' "$map" | while IFS= read -r object; do
            resolve "$object" "$map_dir"
        done
    } | sort -u >"$inputs.linked"
    # Test code linked in.
    while IFS= read -r input; do
        file=${input%%\[*}
        if grep -qxF -e "$input" -e "$file" "$work/test_objects"; then
            echo "$binary: links test code $input"
            status=1
        fi
    done <"$inputs.linked"
    awk -v build="$build/" 'index($0, build) == 1' "$inputs.linked" >"$inputs"
    cat "$inputs" >>"$work/inputs_all"
    cut -d'[' -f1 "$inputs" >>"$work/shipped_files"
done
touch "$work/inputs_all" "$work/shipped_files"
[ -s "$work/shipped_files" ] || exit 1
sort -u -o "$work/shipped_files" "$work/shipped_files"

# Every shipped input's defined global functions and undefined names, once
# per file or archive.
{ xargs nm -A -P --defined-only <"$work/shipped_files" 2>/dev/null || true; } |
    awk '$3 == "T" || $3 == "W" { sub(/:$/, "", $1); print $1, $2 }' | sort -u >"$work/defined_all"
# The same with each name as the calls name it: input, name, key.
paste -d' ' "$work/defined_all" <(cut -d' ' -f2 "$work/defined_all" | same_function) >"$work/defined_keyed"
{ xargs nm -A -P -u <"$work/shipped_files" 2>/dev/null || true; } | awk '{ sub(/:$/, "", $1); print $1, $2 }' | same_function |
    sort -u >"$work/undefined_all"
sort -u -o "$work/inputs_all" "$work/inputs_all"
# Names called between the shipped objects of any binary, and by the tools
# and benchmarks (their own code, not tests).
awk 'NR == FNR { shipped[$0] = 1; next } ($1 in shipped) { print $2 }' "$work/inputs_all" "$work/undefined_all" \
    >"$work/shipped_calls"
awk 'NR == FNR { test[$0] = 1; next } $1 == "other" && !($2 in test) { print $2 }' "$work/test_objects" \
    "$work/objects" | while IFS= read -r object; do if [ -f "$object" ]; then echo "$object"; fi; done |
    { xargs -r nm -P -u 2>/dev/null || true; } | awk '$2 == "U" || $2 == "w" { print $1 }' | same_function >>"$work/shipped_calls"
sort -u -o "$work/shipped_calls" "$work/shipped_calls"

# The object (or archive member) for readelf: members are taken out of their archive.
object_file() {
    local input=$1 archive member
    case $input in
    *\[*\])
        archive=${input%%\[*}
        member=${input#*\[}
        member=${member%\]}
        local out
        out="$work/member.$(echo "$input" | md5sum | cut -c1-12).o"
        [ -f "$out" ] || ar p "$archive" "$member" >"$out"
        echo "$out"
        ;;
    *) echo "$input" ;;
    esac
}

# True when the object calls the function itself: a relocation of its code
# or data, or an inlined instance in its debug information.
called_inside() {
    local object=$1 symbol=$2
    if readelf -rW "$object" | awk -v symbol="$symbol" '
        /^Relocation section/ { skip = ($3 ~ /debug|eh_frame/) }
        !skip && NF >= 5 && $5 == symbol { found = 1 }
        END { exit found ? 0 : 1 }'; then
        return 0
    fi
    readelf --debug-dump=info "$object" 2>/dev/null | awk -v symbol="$symbol" '
        function offset(text) { gsub(/[<>:]|0x/, "", text); sub(/^0+/, "", text); return text }
        /^ *<[0-9]+><[0-9a-f]+>:/ {
            split($1, parts, "><"); die = offset(parts[2]); tag = $NF; gsub(/[()]/, "", tag); next
        }
        /DW_AT_linkage_name/ && $NF == symbol { named[die] = 1 }
        /DW_AT_specification/ { specification[die] = offset($NF) }
        /DW_AT_abstract_origin/ && tag == "DW_TAG_inlined_subroutine" { inlined[offset($NF)] = 1 }
        END {
            for (d in inlined) if ((d in named) || ((d in specification) && (specification[d] in named))) exit 0
            exit 1
        }'
}

# Library functions kept though no shipped code calls them yet (one a line,
# as c++filt names them): the layers' own API, not a test switch.
grep -v -e '^#' -e '^$' "$(dirname "$0")/test_only_api.txt" >"$work/kept_api" || true

# Per binary: its shipped functions that test code calls and no shipped code does.
index=0
for binary in "${binaries[@]}"; do
    index=$((index + 1))
    inputs=$work/inputs.$index
    [ -f "$inputs" ] || continue
    awk 'NR == FNR { shipped[$0] = 1; next } ($1 in shipped)' "$inputs" "$work/defined_keyed" |
        sort -k3,3 >"$work/defined"
    join -1 3 -2 1 -o 1.1,1.2,1.3 "$work/defined" "$work/test_calls" |
        awk 'NR == FNR { called[$0] = 1; next } !($3 in called) { print $1, $2 }' "$work/shipped_calls" - |
        sort -u >"$work/candidates"
    while read -r input symbol; do
        # The first binary to look decides; the others reuse the answer.
        key=$(echo "$input $symbol" | md5sum | cut -c1-12)
        if [ ! -f "$work/verdict.$key" ]; then
            if called_inside "$(object_file "$input")" "$symbol"; then echo inside; else echo test; fi \
                >"$work/verdict.$key"
        fi
        [ "$(cat "$work/verdict.$key")" = test ] || continue
        name=$(echo "$symbol" | c++filt)
        grep -qxF -e "$name" "$work/kept_api" && continue
        echo "$binary: $name only test code calls it (${input#"$build"/})"
        status=1
    done <"$work/candidates"
done
[ $status -eq 0 ] && echo "test code: none in ${#binaries[@]} shipped binaries"
exit $status
