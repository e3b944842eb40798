#!/usr/bin/env bash
# Fails when a shipped binary carries a test switch or test support: the
# platform layer's test namespace and hooks, the test fixtures or GoogleTest.
# Prints each such symbol with the binary. Usage: no_test_symbols.sh <binary>...
set -euo pipefail

pattern='zt1::(win32::)?test::|zt1::fixtures::|fail_registry_writes|set_shell_record_only|recorded_shell_opens|testing::'
status=0
for binary in "$@"; do
    symbols=$(nm -C "$binary" 2>/dev/null) || true
    # A stripped binary would pass unseen.
    if [ -z "$symbols" ]; then
        echo "$binary: no symbols to check"
        status=1
        continue
    fi
    if found=$(grep -E "$pattern" <<<"$symbols"); then
        sed "s|^|$binary: |" <<<"$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "test symbols: none in $# shipped binaries"
exit $status
