#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it as Debian
# would: lintian with no error and no warning, the desktop entry through
# desktop-file-validate, the AppStream metainfo through appstreamcli (no error, no warning),
# every type the entries name known to the desktop's type database, the manual page through
# mandoc's checker when installed.
# Usage: scripts/check-package.sh BUILD_DIR
# Exit status 0 when every check passed, 1 when one failed, 77 when lintian is missing.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the package is not checked"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target pixalon pixalon_docs pixalon_desktop_data >/dev/null
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/pixalon_*.deb)
echo "package: $(basename "$deb")"

status=0
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb"; then
  echo "lintian reports errors or warnings"
  status=1
fi

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/pixalon usr/share/man/man1/pixalon.1.gz usr/share/doc/pixalon/copyright \
            usr/share/doc/pixalon/changelog.Debian.gz usr/share/applications/pixalon.desktop \
            usr/share/thumbnailers/pixalon.thumbnailer usr/share/metainfo/org.pixalon.Pixalon.metainfo.xml; do
  [ -f "$work/root/$file" ] || { echo "missing from the package: $file"; status=1; }
done
version=$(dpkg-deb -f "$deb" Version)
if ! zcat "$work/root/usr/share/doc/pixalon/changelog.Debian.gz" | head -1 | grep -qF "pixalon ($version)"; then
  echo "the changelog's first entry is not version $version"
  status=1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/pixalon.desktop" || status=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --strict "$work/root/usr/share/metainfo/org.pixalon.Pixalon.metainfo.xml" || status=1
fi
# A type no package of the desktop's database defines is one the desktop never hands over.
known_types=$(cat /usr/share/mime/packages/*.xml "$work"/root/usr/share/mime/packages/*.xml 2>/dev/null |
              grep -oE '<(mime-type|alias) type="[^"]+"' | sed 's/.*type="//; s/"$//' || true)
for entry in usr/share/applications/pixalon.desktop usr/share/thumbnailers/pixalon.thumbnailer; do
  for type in $(sed -n 's/^MimeType=//p' "$work/root/$entry" | tr ';' ' '); do
    grep -qxF "$type" <<<"$known_types" || { echo "$entry: no desktop type database defines $type"; status=1; }
  done
done
if command -v mandoc >/dev/null; then
  mandoc -Tlint -W warning "$work/root/usr/share/man/man1/pixalon.1.gz" || status=1
fi
[ $status -eq 0 ] && echo "package checks passed"
exit $status
