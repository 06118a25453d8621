#!/usr/bin/env bash
# Prints the bookworm, bookworm-updates and bookworm-security suites this
# machine's apt already uses, as one-line sources for a new root: "URI SUITE"
# a line. Reads the deb822 files and the classic list, whichever exist.
set -euo pipefail
shopt -s nullglob
{
  for file in /etc/apt/sources.list.d/*.sources; do
    # deb822: stanzas of "Field: value" lines, split by blank lines.
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && enabled != "no")
             for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uris[u], suites[s]
           types = ""; enabled = ""; nu = 0; ns = 0
         }
         /^[ \t]*#/ { next }
         /^[ \t]*$/ { flush(); next }
         { field = tolower($1); sub(/:$/, "", field); $1 = "" }
         field == "types" { types = $0 }
         field == "enabled" { enabled = tolower($2) }
         field == "uris" { nu = split($0, uris, " ") }
         field == "suites" { ns = split($0, suites, " ") }
         END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # deb [options] URI SUITE COMPONENT...
    awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }' "$file"
  done
} | awk '$2 ~ /^bookworm(-updates|-security)?$/ && !seen[$0]++'
