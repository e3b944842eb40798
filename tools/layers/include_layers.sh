#!/usr/bin/env bash
# Fails when a shipped folder includes a header of a folder above it in the
# README's layout (platform < identity, framework < theme < effect < adapters
# and installer), or anything of tests/, tools/ or bench/; the theme library
# including the UI kit; and a tool that reads an adapter's header. Prints each offending include with its file and
# line. Usage: include_layers.sh <source root>
set -euo pipefail
cd "${1:-.}"

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' --include='*.h' --include='*.cpp' \
    --include='*.c' platform identity framework theme effect aex_plugins ofx_plugins ps_plugins installer tools |
awk '
BEGIN {
    rank["platform"] = 0; rank["identity"] = 1; rank["framework"] = 1; rank["theme"] = 2; rank["effect"] = 3
    rank["aex_plugins"] = 4; rank["ofx_plugins"] = 4; rank["ps_plugins"] = 4; rank["installer"] = 4
    # Never included by shipped code.
    rank["tests"] = 9; rank["tools"] = 9; rank["bench"] = 9
}
{
    # file:line:text
    split($0, part, ":")
    file = part[1]; line = part[2]
    header = $0
    sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
    from = file; sub(/\/.*$/, "", from)
    to = header; sub(/\/.*$/, "", to)
    if (!(to in rank)) next
    # Tools take what they share with an adapter from a library below it.
    if (from == "tools" && rank[to] == 4) {
        printf "%s:%s: tools/ must not include the adapter header \"%s\"\n", file, line, header
        bad = 1
    } else if (from == "theme" && header ~ /^platform\/vstgui\//) {
        # The theme library builds without the UI kit.
        printf "%s:%s: theme/ must not include the UI kit header \"%s\"\n", file, line, header
        bad = 1
    } else if (from != "tools" && rank[to] > rank[from]) {
        printf "%s:%s: %s/ must not include \"%s\"\n", file, line, from, header
        bad = 1
    }
}
END {
    if (bad) exit 1
    print "include layers: every shipped folder includes only its own layer and those below"
}'
