#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the layout the desktop
# expects; then builds the Debian package, runs lintian and the AppStream
# validator on it, unpacks it into a scratch root and runs the programs there.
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
             share/applications/ZELTARace.desktop share/applications/RosterTool.desktop \
             share/mime/packages/zeltarace.xml share/zeltarace/img/ZELTA_LOGO.jpg share/zeltarace/img/finish.jpg \
             share/man/man1/ZELTARace.1.gz share/man/man1/RaceTool.1.gz share/man/man1/RosterTool.1.gz \
             share/doc/zeltarace/copyright share/doc/zeltarace/changelog.gz; do
      [ -e "$prefix/$f" ] || fail "missing $f"
    done
    for x in bin/ZELTARace bin/RosterTool bin/RaceTool; do [ -x "$prefix/$x" ] || fail "$x is not executable"; done
    # libKel is private to the programs: in their own folder, with no headers
    # or libKel.so link for others to build against.
    kel=$(find "$prefix" -name 'libKel.so*')
    [ -n "$kel" ] || fail "libKel missing"
    echo "$kel" | grep -qv '/lib/[^/]*/zeltarace/libKel\.so\.[0-9.]*$' && fail "libKel outside its private folder: $kel"
    [ ! -e "$prefix/include" ] || fail "headers installed: $(find "$prefix/include" -type f)"
    # Each manual page is the program's own, made from its --help (lintian, in
    # the package test, runs man on them).
    for p in ZELTARace RaceTool RosterTool; do
      page=$(zcat "$prefix/share/man/man1/$p.1.gz")
      echo "$page" | grep -qi "^\.TH \"\?$p\"\? \"\?1\"\?" || fail "$p.1 is not section 1 of $p"
      echo "$page" | grep -qF -- '\-\-version' || fail "$p.1 lacks the options of --help"
    done
    zcat "$prefix/share/doc/zeltarace/changelog.gz" | head -n 1 | grep -q "^zeltarace ($("$prefix/bin/RaceTool" --version | cut -d' ' -f2))" ||
      fail "the changelog's newest entry is not this version"
    ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null || fail "no AppStream metainfo"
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
    # Help > Race Day Guide reads the guide and its pictures from the data folder.
    [ -s "$prefix/share/zeltarace/guide/guide.md" ] || fail "guide not installed"
    grep -o 'images/[^)]*\.png' "$prefix/share/zeltarace/guide/guide.md" | sort -u | while read -r img; do
      [ -s "$prefix/share/zeltarace/guide/$img" ] || fail "guide picture $img not installed"
    done
    # A report in a race folder without html: the installed RaceTool makes the
    # folder and copies the installed pictures into html/img.
    "$prefix/bin/RaceTool" demo "$scratch/race" >/dev/null
    rm -rf "$scratch/race/html"
    "$prefix/bin/RaceTool" report heat-sheets "$scratch/race/Spring Pylon Cup.rwr" >/dev/null 2>"$scratch/report.err" ||
      { cat "$scratch/report.err"; fail "report without an html folder"; }
    for f in ZELTA_LOGO.jpg finish.jpg; do
      cmp -s "$prefix/share/zeltarace/img/$f" "$scratch/race/html/img/$f" || fail "html/img/$f not copied"
    done
    ls "$scratch/race/html"/*.htm* >/dev/null 2>&1 || fail "no page written"
    echo "$what: ok"
    ;;
  package)
    (cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
    deb=$(ls "$scratch"/out/zeltarace_*.deb | head -n 1)
    [ -n "$deb" ] || fail "no package"
    dpkg-deb -I "$deb" > "$scratch/info"
    grep -q '^ Depends:.*libqt6' "$scratch/info" || { cat "$scratch/info"; fail "Depends computed from the libraries"; }
    # What Debian's checker says about the package: nothing, or the package
    # says why in its override file.
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian on $(basename "$deb")"
    dpkg-deb -x "$deb" "$scratch/root"
    # The programs run from the unpacked package, finding libKel by their run path.
    for p in RaceTool RosterTool ZELTARace; do
      out=$(QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/$p" --version)
      echo "$out" | grep -q "[0-9]\.[0-9]" || fail "$p --version printed: $out"
    done
    [ -e "$scratch/root/usr/share/applications/ZELTARace.desktop" ] || fail "desktop entry not packaged"
    # The software centre's view: the metainfo with the desktop entry it names.
    appstreamcli validate-tree --no-net --pedantic "$scratch/root" || fail "appstreamcli validate-tree"
    # A build with debug information keeps it in the -dbgsym package, one file
    # per program and library under its build id, where gdb looks for it.
    if readelf -S "$build/src/RaceTool" | grep -q '\.debug_info'; then
      ddeb=$(ls "$scratch"/out/zeltarace-dbgsym_*.ddeb 2>/dev/null | head -n 1)
      [ -n "$ddeb" ] || fail "no -dbgsym package for a build with debug information"
      lintian --fail-on error,warning --tag-display-limit 0 "$ddeb" || fail "lintian on $(basename "$ddeb")"
      dpkg-deb -c "$ddeb" > "$scratch/dbgsym"
      while IFS= read -r elf; do
        id=$(readelf -n "$elf" | sed -n 's/^ *Build ID: *//p')
        [ -n "$id" ] || fail "$elf has no build id"
        grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}\.debug$" "$scratch/dbgsym" ||
          fail "no debug information for $elf ($id)"
      done < <(find "$scratch/root" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print)
    fi
    echo "$what: ok"
    ;;
  *) fail "usage: $0 BUILD_DIR layout|package" ;;
esac
