#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the layout the desktop
# expects; then builds the Debian package, unpacks it into a scratch root and
# runs the programs from there.
#   install_test.sh BUILD_DIR layout|package
set -euo pipefail
build=$1
what=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$what" in
  layout)
    prefix="$scratch/prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    for f in bin/ZELTARace bin/RosterTool bin/RaceTool \
             include/kel/KelHtml.h include/common/Prompter.h \
             share/applications/ZELTARace.desktop share/applications/RosterTool.desktop \
             share/mime/packages/zeltarace.xml share/zeltarace/img/ZELTA_LOGO.jpg share/zeltarace/img/finish.jpg; do
      [ -e "$prefix/$f" ] || fail "missing $f"
    done
    for x in bin/ZELTARace bin/RosterTool bin/RaceTool; do [ -x "$prefix/$x" ] || fail "$x is not executable"; done
    ls "$prefix"/lib*/libKel.so* >/dev/null 2>&1 || ls "$prefix"/lib/*/libKel.so* >/dev/null 2>&1 || fail "libKel missing"
    for size in 16 22 24 32 48 64 128 256; do
      for f in apps/zeltarace.png apps/rostertool.png mimetypes/application-x-zeltarace-race.png \
               mimetypes/application-x-zeltarace-roster.png; do
        png="$prefix/share/icons/hicolor/${size}x${size}/$f"
        [ -s "$png" ] || fail "missing icon $png"
        file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a ${size}px PNG"
      done
    done
    desktop-file-validate "$prefix/share/applications/ZELTARace.desktop"
    desktop-file-validate "$prefix/share/applications/RosterTool.desktop"
    grep -qx 'Exec=ZELTARace --open %f' "$prefix/share/applications/ZELTARace.desktop" || fail "ZELTARace Exec"
    grep -qx 'MimeType=application/x-zeltarace-race;' "$prefix/share/applications/ZELTARace.desktop" || fail "MimeType"
    xmllint --noout "$prefix/share/mime/packages/zeltarace.xml"
    # The file types the desktop would learn from it.
    update-mime-database "$prefix/share/mime"
    grep -q 'application/x-zeltarace-race:\*\.rwr' "$prefix/share/mime/globs2" || fail "no *.rwr glob"
    grep -q 'application/x-zeltarace-roster:\*\.hlv' "$prefix/share/mime/globs2" || fail "no *.hlv glob"
    grep -q 'application/x-zeltarace-race:application-x-zeltarace-race' "$prefix/share/mime/generic-icons" \
      "$prefix/share/mime/icons" 2>/dev/null || fail "no icon for race files"
    "$prefix/bin/RaceTool" --version | grep -qx "RaceTool [0-9.]*" || fail "RaceTool --version"
    echo "$what: ok"
    ;;
  package)
    (cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
    deb=$(ls "$scratch"/out/*.deb | head -n 1)
    [ -n "$deb" ] || fail "no package"
    dpkg-deb -I "$deb" > "$scratch/info"
    grep -q '^ Depends:.*libqt6' "$scratch/info" || { cat "$scratch/info"; fail "Depends computed from the libraries"; }
    dpkg-deb -x "$deb" "$scratch/root"
    lib=$(dirname "$(find "$scratch/root" -name 'libKel.so*' | head -n 1)")
    for p in RaceTool RosterTool ZELTARace; do
      out=$(LD_LIBRARY_PATH="$lib" QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/$p" --version)
      echo "$out" | grep -q "[0-9]\.[0-9]" || fail "$p --version printed: $out"
    done
    [ -e "$scratch/root/usr/share/applications/ZELTARace.desktop" ] || fail "desktop entry not packaged"
    echo "$what: ok"
    ;;
  *) fail "usage: $0 BUILD_DIR layout|package" ;;
esac
