#!/usr/bin/env bash
# The includes between src/ folders run one way: a file includes headers of its own folder and of the
# folders before its own in tools/folders.txt, never of one after it. The includes against the order
# that are still to be cut are listed in tools/folders-knot.txt; any other fails, and so does a line
# there that no longer holds, so the list only shrinks. A folder missing from the order fails too.
#   tools/check-folders.sh          check (run by .ci/run before the builds)
#   tools/check-folders.sh --edges  list the folder-to-folder edges (with how many includes make each,
#                                   "<" for an edge against the order) and the cycles they form
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
order=tools/folders.txt
knot=tools/folders-knot.txt

# One line per include between two folders: "file header".
includes=$(grep -rHE '^\s*#\s*include\s*"src/[^/"]+/' src --include='*.h' --include='*.cpp' --include='*.inl' |
    sed -E 's/^([^:]+):\s*#\s*include\s*"([^"]+)".*/\1 \2/' |
    awk '{ split($1, a, "/"); split($2, b, "/"); if (a[2] != b[2]) print $1, $2 }' | sort -u)

awk -v mode="$mode" -v orderFile="$order" -v knotFile="$knot" '
function folder(path,   p) { split(path, p, "/"); return p[2] }
# Tarjan: the strongly connected components of the folder graph; those of more than one folder are cycles.
function visit(v,   i, w, comp) {
    idx[v] = low[v] = counter++; stack[++top] = v; onStack[v] = 1
    for (i = 1; i <= deg[v]; i++) {
        w = adj[v, i]
        if (!(w in idx)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
        else if (onStack[w] && idx[w] < low[v]) low[v] = idx[w]
    }
    if (low[v] == idx[v]) {
        comp = ""; n = 0
        do { w = stack[top--]; onStack[w] = 0; comp = w " " comp; n++ } while (w != v)
        if (n > 1) { cycles[++ncycles] = comp }
    }
}
BEGIN {
    while ((getline line < orderFile) > 0) {
        if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
        split(line, f, " "); rank[f[1]] = ++nfolders; name[nfolders] = f[1]
    }
    while ((getline line < knotFile) > 0) {
        if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
        split(line, f, " "); listed[f[1] " " f[2]] = 1
    }
}
{
    a = folder($1); b = folder($2)
    if (!(a in rank)) unknown[a] = 1
    if (!(b in rank)) unknown[b] = 1
    if (!((a, b) in count)) { deg[a]++; adj[a, deg[a]] = b }
    count[a, b]++
    if ((a in rank) && (b in rank) && rank[b] > rank[a]) {
        if ($1 " " $2 in listed) { seen[$1 " " $2] = 1; left++ }
        else bad[++nbad] = $1 " includes " $2 " (" b "/ comes after " a "/)"
    }
}
END {
    if (mode == "--edges") {
        for (r = 1; r <= nfolders; r++) {
            a = name[r]; line = ""
            for (s = 1; s <= nfolders; s++)
                if ((a, name[s]) in count) line = line " " (s > r ? "<" : "") name[s] "(" count[a, name[s]] ")"
            if (line != "") print a " ->" line
        }
        for (a in unknown) print a ": not in " orderFile
        for (v in deg) if (!(v in idx)) visit(v)
        if (ncycles == 0) print "cycles: none"
        for (i = 1; i <= ncycles; i++) print "cycle: " cycles[i]
        exit 0
    }
    fail = 0
    for (a in unknown) { print "src/" a "/ is not in " orderFile ": give it its place and its job there"; fail = 1 }
    for (i = 1; i <= nbad; i++) { if (i == 1) print "includes against the folders order (" orderFile "):"; print "  " bad[i]; fail = 1 }
    for (k in listed) if (!(k in seen)) { print "no longer there, drop it from " knotFile ": " k; fail = 1 }
    if (fail) exit 1
    printf "folders: the includes follow %s, but for %d still listed in %s\n", orderFile, left, knotFile
}' <<<"$includes"
