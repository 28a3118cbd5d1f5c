#!/usr/bin/env bash
# Checks the files that make the program known to the desktop with the freedesktop
# tools themselves: the desktop entry, the MIME type of work files and the AppStream
# metainfo. Exits 77 (skipped) when a tool is missing.
# Usage: validate_desktop_files.sh SHARE_FOLDER
set -euo pipefail

share=$1
desktop="$share/quillnest.desktop"
mime="$share/mime/quillnest.xml"
metainfo="$share/metainfo/org.quillnest.quillnest.metainfo.xml"
mime_type=application/x-quillnest-work

for tool in desktop-file-validate appstreamcli update-mime-database xmllint; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done

fail() { echo "FAIL: $*"; exit 1; }

# desktop-file-validate prints warnings and hints but fails only on errors: any output
# at all is taken as a failure, so a new warning is not missed.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Exec=quillnest %f" "$desktop" || fail "the desktop entry does not pass the file (Exec=quillnest %f)"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not declare $mime_type"

appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "<launchable type=\"desktop-id\">quillnest.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch quillnest.desktop"

# The MIME package file, compiled the way the desktop compiles it: into a throwaway
# database, whose tables must then map *.qnd to the type and the type to the icon.
xmllint --noout "$mime" || fail "$mime is not well-formed XML"
data_home=$(mktemp -d)
trap 'rm -rf "$data_home"' EXIT
database="$data_home/mime"
mkdir -p "$database/packages"
cp "$mime" "$database/packages/"
# In the data home it names, so the tool has no reason to say the folder is not searched.
errors=$(XDG_DATA_HOME="$data_home" update-mime-database "$database" 2>&1) || fail "update-mime-database: $errors"
[ -z "$errors" ] || fail "update-mime-database: $errors"
grep -qx "50:$mime_type:\*.qnd" "$database/globs2" || fail "*.qnd is not $mime_type: $(cat "$database/globs2")"
grep -qx "$mime_type:quillnest" "$database/icons" || fail "$mime_type has not the program's icon"

echo "desktop entry, MIME type and metainfo accepted"
