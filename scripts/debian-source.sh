#!/usr/bin/env bash
# Fetches and unpacks a Debian source package (with Debian's patches applied)
# through a private deb-src list, leaving the system's sources untouched.
#   scripts/debian-source.sh PACKAGE DEST_DIR   -> prints the unpacked folder
set -euo pipefail
pkg=$1 dest=$2
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
apt_dir="$dest/.apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
# The same mirrors as the system's binary packages, as deb-src.
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if grep -q '^URIs:.*debian' "$f"; then
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
    found=1
  fi
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb .*debian' /etc/apt/sources.list; then
  grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt_dir/parts/system.list"
  found=1
fi
[ "$found" = 1 ] || { echo "debian-source: no Debian mirror in the system's apt sources" >&2; exit 1; }
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" update -qq >&2
command -v dpkg-source >/dev/null || { echo "debian-source: dpkg-dev is needed" >&2; exit 1; }
(cd "$dest" && apt-get "${apt_opts[@]}" source --download-only "$pkg" >&2)
dsc=$(ls -t "$dest"/${pkg}_*.dsc | head -n 1)
dir=$(awk '/^Source:/{s=$2} /^Version:/{v=$2} END{sub(/^[0-9]+:/,"",v); sub(/-[^-]*$/,"",v); print s "-" v}' "$dsc")
rm -rf "${dest:?}/$dir"
(cd "$dest" && dpkg-source --no-check -x "$dsc" "$dir" >&2)
echo "$dest/$dir"
