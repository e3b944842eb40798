#!/usr/bin/env bash
# Fails when a shipped binary carries code that only tests use: a function
# that test code calls and no other code does (a test switch's setter, a
# query of state only tests read), or test code linked into the binary.
#
# How it decides, from the objects themselves and not from a list of names:
# - The shipped code is every object of the build folder that a shipped
#   binary's link took in, as its link map lists them (objects, and the
#   archive members it pulled); system libraries do not count.
# - The test code is every object whose source lies under tests/
#   (compile_commands.json), an archive with such an object as a member,
#   and the test-only objects and archives given. Every other object of the
#   build (the libraries, the tools, the benchmarks) is not a test: its
#   calls count. With any object of tests/ not built the check fails: the
#   test code would not be known.
# - The functions looked at are the global ones a shipped object of our own
#   defines, less the copies of the standard library's templates (std::,
#   __gnu_cxx::) that every object carries.
# - A function is called when an object other than a test names it
#   (nm -u), or when its own object does: a relocation of that object's code
#   or data (readelf -r, less the debug and unwind sections); or when the
#   debug information of any object other than a test shows a call site,
#   an inlined instance or an abstract instance marked inlined (a call the
#   assembler resolved itself, or one the compiler inlined, leaves no
#   relocation; an inline function is inlined in objects that do not define
#   it). The variants of one constructor or destructor (complete,
#   base, deleting: C1/C2, D0/D1/D2) and the thunks of a virtual function are
#   one function.
# - A function that test code names and nothing else calls fails the check,
#   unless test_only_api.txt keeps it as a layer's interface; so does a
#   binary whose link took in test code.
# - Shipped objects without debug information (a Release build) cannot show
#   inlined calls: the check then judges only the test code linked in, says
#   so and exits 77, which ctest counts as skipped.
# Prints each failure with the binary. One nm and one readelf per file, so
# the whole check takes seconds. Usage:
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# One key per function: the constructor and destructor variants and the
# thunks of a virtual function name the function they stand for.
keyed='
    function key(name) {
        sub(/^_ZTh[n]?[0-9]+_/, "_Z", name)
        sub(/^_ZTv[n]?[0-9]+_[n]?[0-9]+_/, "_Z", name)
        gsub(/C[1-5]E/, "C_E", name); gsub(/C[1-5]I/, "C_I", name); gsub(/C[1-5]B/, "C_B", name)
        gsub(/D[0-5]E/, "D_E", name); gsub(/D[0-5]I/, "D_I", name); gsub(/D[0-5]B/, "D_B", name)
        return name
    }
    # The standard library template copies, in any object that uses them.
    function ours(name) { return name !~ /^_Z(N[KVrRO]*)?(S[tabsiod]|9__gnu_cxx)/ }'

# The test code and the rest: objects of sources under tests/ and the
# test-only ones given, and every other object of the build.
compile_db=$build/compile_commands.json
[ -f "$compile_db" ] || { echo "$compile_db: missing (CMAKE_EXPORT_COMPILE_COMMANDS)"; exit 1; }
printf '%s\n' "${extra_tests[@]}" >"$work/extra_tests"
awk -v tests="$source/tests/" '
    NR == FNR { extra[$0] = 1; next }
    # Each entry names the folder the compiler runs in (the build folder
    # with Ninja, the folder of each target with Makefiles), the object
    # after -o in its command, then its source.
    /^[[:space:]]*"directory":/ { dir = $0; sub(/^[^:]*:[[:space:]]*"/, "", dir); sub(/",?[[:space:]]*$/, "", dir) }
    /^[[:space:]]*"command":/ { out = $0; sub(/.* -o /, "", out); sub(/ .*/, "", out) }
    /^[[:space:]]*"file":/ {
        file = $0; sub(/^[^:]*:[[:space:]]*"/, "", file); sub(/",?[[:space:]]*$/, "", file)
        out = out ~ /^\// ? out : dir "/" out
        print (index(file, tests) == 1 ? "tests " : (out in extra) ? "test " : "other ") out
    }' "$work/extra_tests" "$compile_db" >"$work/objects"
{ awk '$1 != "other" { print $2 }' "$work/objects"; cat "$work/extra_tests"; } | sort -u >"$work/test_objects"
# Only what was built, and all of what tests/ builds: without it the gtest
# archives and the test switches alone would stand for the test code, and
# what only a missing test calls would pass unseen.
existing() { while IFS= read -r file; do if [ -f "$file" ]; then echo "$file"; fi; done; }
awk '$1 == "tests" { print $2 }' "$work/objects" | sort -u >"$work/tests_objects"
comm -23 "$work/tests_objects" <(existing <"$work/tests_objects") >"$work/tests_missing"
if [ ! -s "$work/tests_objects" ] || [ -s "$work/tests_missing" ]; then
    echo "test code not built under $build: $(wc -l <"$work/tests_missing") of $(wc -l <"$work/tests_objects") objects of sources under tests/ missing"
    head -3 "$work/tests_missing" | sed 's/^/  /'
    exit 1
fi
existing <"$work/test_objects" >"$work/test_built"
awk '$1 == "other" { print $2 }' "$work/objects" | existing >"$work/other_built"

# Paths in a link map are relative to where the link ran: the build folder
# (Ninja) or the map's own folder.
resolve() {
    local path=$1 map_dir=$2
    case $path in
    /*) echo "$path" ;;
    *) if [ -e "$build/$path" ]; then echo "$build/$path"; else realpath -ms -- "$map_dir/$path"; fi ;;
    esac
}

# An archive of our own is test code when a member of it is an object of
# the test code: the same bytes (member names alone need not be unique).
while IFS= read -r file; do echo "${file##*/} $file"; done <"$work/test_built" | sort >"$work/test_names"
touch "$work/archives_judged" "$work/test_archives"
judge_archives() {
    local archive count name i dir=$work/extract
    while IFS= read -r archive; do
        grep -qxF -- "$archive" "$work/archives_judged" && continue
        echo "$archive" >>"$work/archives_judged"
        ar t "$archive" | sort | uniq -c | awk 'NR == FNR { test[$1] = 1; next } ($2 in test) { print $1, $2 }' \
            "$work/test_names" - | while read -r count name; do
            for ((i = 1; i <= count; i++)); do
                rm -rf "$dir" && mkdir "$dir"
                (cd "$dir" && ar xN "$i" "$archive" "$name")
                awk -v name="$name" '$1 == name { print $2 }' "$work/test_names" | while IFS= read -r object; do
                    if cmp -s "$dir/$name" "$object"; then echo "$archive"; fi
                done
            done
        done | sort -u >>"$work/test_archives"
    done
}

# The inputs of each binary, as nm -A names them: file, or archive[member].
binaries=()
while [ $# -gt 0 ]; do
    binary=$1 map=$2
    shift 2
    binaries+=("$binary")
    if [ -z "$(nm "$binary" 2>/dev/null | head -1)" ]; then
        # A stripped binary would pass unseen.
        echo "$binary: no symbols to check"
        status=1
        continue
    fi
    [ -f "$map" ] || { echo "$binary: no link map $map"; status=1; continue; }
    map_dir=$(cd "$(dirname "$map")" && pwd)
    inputs=$work/inputs.${#binaries[@]}
    # Archive members as the map names them, archive(member), wherever they
    # stand (pulled by a reference or whole), and the objects and libraries
    # it loaded.
    awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^[^()]+\.a\([^()]+\)$/) print "member", $i }
         $1 == "LOAD" { print "load", $2 }' "$map" | sort -u >"$inputs.map"
    # Each archive or file once: its path from the build folder.
    awk '{ path = $2; sub(/\(.*/, "", path); print path }' "$inputs.map" | sort -u | while IFS= read -r path; do
        echo "$path $(resolve "$path" "$map_dir")"
    done >"$inputs.paths"
    awk 'NR == FNR { where[$1] = $2; next }
         {
             path = $2; member = ""
             if ($1 == "member") { member = path; sub(/^[^(]*\(/, "", member); sub(/\)$/, "", member); sub(/\(.*/, "", path) }
             print where[path] (member == "" ? "" : "[" member "]")
         }' "$inputs.paths" "$inputs.map" | sort -u >"$inputs.linked"
    # Test code linked in: one of its objects, a test-only archive or
    # library, or an archive built from test code.
    sed 's/\[.*//' "$inputs.linked" | awk -v build="$build/" 'index($0, build) == 1 && /\.a$/' | sort -u | judge_archives
    awk -v binary="$binary" 'NR == FNR { test[$0] = 1; next }
        { file = $0; sub(/\[.*/, "", file) }
        ($0 in test) || (file in test) { print binary ": links test code " $0; found = 1 }
        END { exit found ? 1 : 0 }' <(cat "$work/test_objects" "$work/test_archives") "$inputs.linked" || status=1
    # Our own objects and archive members (a loaded archive stands for its members).
    awk -v build="$build/" 'index($0, build) == 1 && !/\.(a|so[.0-9]*)$/' "$inputs.linked" >"$inputs"
    cat "$inputs" >>"$work/inputs_all"
done
touch "$work/inputs_all"
[ -s "$work/inputs_all" ] || exit 1
sort -u -o "$work/inputs_all" "$work/inputs_all"
sed 's/\[.*//' "$work/inputs_all" | sort -u >"$work/shipped_files"

# Without debug information a call the compiler inlined leaves no trace, and
# which functions only tests call cannot be judged: say so, and exit 77 (a
# skip) once the test code linked in is known to be none.
debug_sections=$({ xargs -r readelf -SW <"$work/shipped_files" 2>/dev/null || true; } | grep -c ' \.debug_info ' || true)
if [ "$debug_sections" -eq 0 ]; then
    [ $status -eq 0 ] || exit 1
    echo "test code: none linked in ${#binaries[@]} shipped binaries"
    echo "skipped: the shipped objects carry no debug information to show the calls the compiler inlined, so which functions only tests call is not judged (a build with -g, such as RelWithDebInfo, judges it)"
    exit 77
fi

# nm -A -P of a list of files: input name, symbol, type, as the inputs lists
# name them (an archive's members as archive[member]).
symbols() { { xargs -r nm -A -P "$@" 2>/dev/null || true; } | awk '{ sub(/:$/, "", $1); print $1, $2, $3 }'; }

# The functions the shipped inputs define (input, symbol, key), only our own.
symbols --defined-only <"$work/shipped_files" |
    awk "$keyed"' NR == FNR { shipped[$0] = 1; next }
        ($1 in shipped) && ($3 == "T" || $3 == "W" || $3 == "i") && ours($2) { print $1, $2, key($2) }' \
        "$work/inputs_all" - | sort -u >"$work/defined"
# Names the test code calls, and names every other object calls: the
# shipped inputs (of any binary) and the build's other objects.
symbols -u <"$work/test_built" | awk "$keyed"' { print key($2) }' | sort -u >"$work/test_calls"
{
    symbols -u <"$work/shipped_files" | awk 'NR == FNR { shipped[$0] = 1; next } ($1 in shipped)' "$work/inputs_all" -
    symbols -u <"$work/other_built"
} | awk "$keyed"' { print key($2) }' | sort -u >"$work/other_calls"

# Candidates: defined in shipped code, named by a test and by nothing else.
awk 'FILENAME == ARGV[1] { test[$0] = 1; next } FILENAME == ARGV[2] { other[$0] = 1; next }
     ($3 in test) && !($3 in other) && !seen[$1 " " $3]++' "$work/test_calls" "$work/other_calls" "$work/defined" >"$work/candidates"

# Calls inside the defining object: relocations (less debug and unwind
# sections). One readelf per file; an archive's members show as
# "File: archive(member)".
inside_calls() {
    local files=() input archive member out
    # Only the members that define a candidate, each on its own (an
    # archive's member names need not be unique).
    while IFS= read -r input; do
        case $input in
        *\[*\])
            archive=${input%%\[*}
            member=${input#*\[}
            member=${member%\]}
            out=$work/members/$(echo "$input" | md5sum | cut -c1-12).o
            mkdir -p "$work/members"
            ar p "$archive" "$member" >"$out"
            echo "$out $input" >>"$work/member_names"
            files+=("$out")
            ;;
        *) files+=("$input") ;;
        esac
    done < <(cut -d' ' -f1 "$work/candidates" | sort -u)
    [ ${#files[@]} -gt 0 ] || return 0
    # With more than one file readelf heads each with its name.
    files+=(/dev/null)
    touch "$work/member_names"
    readelf -rW "${files[@]}" 2>/dev/null | awk "$keyed"'
        FILENAME == ARGV[1] { wanted[$3] = 1; next }
        FILENAME == ARGV[2] { name[$1] = $2; next }
        /^File: / { input = ($2 in name) ? name[$2] : $2; next }
        /^Relocation section/ { skip = ($3 ~ /debug|eh_frame/); next }
        !skip && NF >= 5 && (key($5) in wanted) { print input, key($5) }' "$work/candidates" "$work/member_names" - || true
    inlined_calls "${files[@]}"
}

# Calls the compiler inlined or resolved itself, in any object but the test
# code's, as its debug information shows them: an inlined instance, a call
# site, or an abstract instance marked inlined (all the compiler left of a
# call it inlined and then had no code to keep for). A function defined
# inline, or inlined from another unit, leaves them in objects that do not
# define it; only the objects whose strings name a candidate are read.
# Prints "- <key>": a call anywhere calls every copy.
inlined_calls() {
    local files=("$@")
    awk '{
        print $2; name = $2
        sub(/^_ZTh[n]?[0-9]+_/, "_Z", name); sub(/^_ZTv[n]?[0-9]+_[n]?[0-9]+_/, "_Z", name); print name
        # A constructor or destructor is declared under its unified name.
        gsub(/C[1-5]E/, "C4E", name); gsub(/C[1-5]I/, "C4I", name); gsub(/C[1-5]B/, "C4B", name)
        gsub(/D[0-5]E/, "D4E", name); gsub(/D[0-5]I/, "D4I", name); gsub(/D[0-5]B/, "D4B", name); print name
    }' "$work/candidates" | sort -u >"$work/candidate_names"
    { xargs -r grep -lF -f "$work/candidate_names" <"$work/other_built" || true; } >"$work/naming"
    mapfile -t -O ${#files[@]} files <"$work/naming"
    [ ${#files[@]} -gt 0 ] || return 0
    readelf --debug-dump=info "${files[@]}" /dev/null 2>/dev/null | awk "$keyed"'
        function offset(text) { gsub(/[<>:]|0x/, "", text); sub(/^0+/, "", text); return text }
        # The function an entry stands for: its own linkage name, or the
        # one of the entry it completes (a definition of a declaration) or
        # is an instance of (an abstract instance), in this unit or another.
        function flush(    d, origin, hops) {
            for (d in called) {
                origin = d
                for (hops = 0; hops < 8 && !(origin in named) && (origin in refers_to); hops++)
                    origin = refers_to[origin]
                if (origin in named) print "-", named[origin]
            }
            split("", named); split("", refers_to); split("", called)
        }
        FILENAME == ARGV[1] { wanted[$3] = 1; next }
        /^File: / { flush(); next }
        /^ *<[0-9]+><[0-9a-f]+>:/ {
            split($1, parts, "><"); die = offset(parts[2]); tag = $NF; gsub(/[()]/, "", tag); next
        }
        /DW_AT_(MIPS_)?linkage_name/ && (key($NF) in wanted) { named[die] = key($NF) }
        tag == "DW_TAG_subprogram" && /DW_AT_specification|DW_AT_abstract_origin/ { refers_to[die] = offset($NF) }
        # DW_INL_inlined or DW_INL_declared_inlined: inlined into a caller.
        tag == "DW_TAG_subprogram" && /DW_AT_inline/ {
            value = $0; sub(/.*DW_AT_inline[[:space:]]*:[[:space:]]*/, "", value)
            if (value + 0 == 1 || value + 0 == 3) called[die] = 1
        }
        /DW_AT_abstract_origin/ && (tag == "DW_TAG_inlined_subroutine" || tag == "DW_TAG_GNU_call_site") { called[offset($NF)] = 1 }
        /DW_AT_call_origin/ && (tag == "DW_TAG_call_site" || tag == "DW_TAG_GNU_call_site") { called[offset($NF)] = 1 }
        END { flush() }' "$work/candidates" - || true
}
inside_calls | sort -u >"$work/inside"

# Functions kept though no shipped code calls them: a name as c++filt gives
# it, then " # " and why.
grep -v -e '^#' -e '^$' "$(dirname "$0")/test_only_api.txt" | sed 's/ # .*//' >"$work/kept_api" || true

# What is left, per binary.
awk 'NR == FNR { inside[$1 " " $2] = 1; next } !(($1 " " $3) in inside) && !(("- " $3) in inside) { print $1, $2 }' \
    "$work/inside" "$work/candidates" >"$work/test_only"
paste -d' ' "$work/test_only" <(cut -d' ' -f2 "$work/test_only" | c++filt) >"$work/test_only_named"
index=0
for binary in "${binaries[@]}"; do
    index=$((index + 1))
    [ -f "$work/inputs.$index" ] || continue
    awk -v binary="$binary" -v build="$build/" '
        FILENAME == ARGV[1] { kept[$0] = 1; next }
        FILENAME == ARGV[2] { mine[$0] = 1; next }
        ($1 in mine) {
            input = $1; name = $0; sub(/^[^ ]+ [^ ]+ /, "", name)
            if (name in kept) next
            print binary ": " name " only test code calls it (" substr(input, length(build) + 1) ")"; found = 1
        }
        END { exit found ? 1 : 0 }' "$work/kept_api" "$work/inputs.$index" "$work/test_only_named" || status=1
done
[ $status -eq 0 ] && echo "test-only code: none in ${#binaries[@]} shipped binaries"
exit $status
