#!/usr/bin/env bash
# Fails when a binary needs a shared library whose name matches the pattern
# (readelf's NEEDED entries). Usage: linked_without.sh <regex> <binary>...
set -euo pipefail

pattern=$1
shift
status=0
for binary in "$@"; do
    if found=$(readelf -d "$binary" | grep NEEDED | grep -E "$pattern"); then
        sed "s|^|$binary: |" <<<"$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "none of $# binaries needs a library matching $pattern"
exit $status
