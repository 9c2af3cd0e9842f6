#!/usr/bin/env bash
# Builds the Windows x64 package on Debian 12: dist/servotool-<version>-win64.zip.
#
#   bash scripts/build-windows.sh          everything: tools, Qt and pugixml for Windows (once,
#                                          cached), the two programs, the zip
#   bash scripts/build-windows.sh --deps   only the tools and the Qt/pugixml cache (what
#                                          scripts/test.sh starts early, in the background)
#
# Qt 6.4.2 for Windows is built from Debian's own qt6-base source (the version the Linux build
# uses) with MinGW-w64, into SERVO_WIN_QT (default ~/.cache/servotool/qt-6.4.2-win64), and reused
# while the options recorded there match. pugixml is built from Debian's source into the same
# prefix. The project is cross-built with that Qt's qt-cmake into build-win/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

only_deps=0
case "${1:-}" in
  --deps) only_deps=1 ;;
  "") ;;
  *)
    echo "usage: bash scripts/build-windows.sh [--deps]" >&2
    exit 2
    ;;
esac

qt_version=6.4.2
qt_prefix=${SERVO_WIN_QT:-$HOME/.cache/servotool/qt-$qt_version-win64}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

fail() {
  echo "build-windows: $*" >&2
  exit 1
}
step_start=0
step() {
  step_start=$SECONDS
  echo "== build-windows: $*"
}
step_done() { echo "== build-windows: $1 took $((SECONDS - step_start)) s"; }

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# --- Tools: cross compilers, Wine, source packages --------------------------------------------
step "tools"
packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine64 dpkg-dev ninja-build cmake zip unzip xvfb xauth
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || fail "could not install ${missing[*]}"
fi
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-windres ninja; do
  command -v "$tool" >/dev/null || fail "$tool is missing after the installation"
done
step_done "tools"

# The source packages come from the suite the machine installs from: a deb-src entry beside each
# deb entry of the Debian sources (deb822 or one-line form), added once.
ensure_deb_src() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
    return
  fi
  local list=/etc/apt/sources.list.d/servotool-src.sources
  local found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$list" ] && continue
    if grep -q '^Types:.*\bdeb\b' "$f"; then
      sed -e 's/^Types:.*/Types: deb-src/' "$f" | "${sudo_cmd[@]}" tee -a "$list" >/dev/null
      echo | "${sudo_cmd[@]}" tee -a "$list" >/dev/null
      found=1
    fi
  done
  local one_line=/etc/apt/sources.list.d/servotool-src.list
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    [ "$f" = "$one_line" ] && continue
    if grep -q '^deb ' "$f"; then
      grep '^deb ' "$f" | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee -a "$one_line" >/dev/null
      found=1
    fi
  done
  [ $found -eq 1 ] || fail "no Debian package source found in /etc/apt to add a deb-src entry to"
  "${sudo_cmd[@]}" apt-get update -qq || fail "apt-get update failed after adding the deb-src entry"
}

# Fetches Debian's source of PACKAGE at VERSION into DIR (unpacked, Debian's patches applied).
fetch_source() {
  local package=$1 version=$2 dir=$3
  ensure_deb_src
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null) \
    || fail "apt-get source $package=$version failed"
}

# --- Qt for Windows ----------------------------------------------------------------------------
# The Linux build's Qt is the host Qt (moc, rcc, uic); the Windows Qt must be its very version.
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case "$host_qt_version" in
  "$qt_version"+*) ;;
  *) fail "Debian's qt6-base-dev is $host_qt_version, this script builds Qt $qt_version" ;;
esac
qt_options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  # Debian's source leaves out the Wintab header (its licence forbids changes), which the Windows
  # platform plugin's pen-tablet support needs; the program takes no tablet input.
  -DFEATURE_tabletevent=OFF
)
qt_stamp="qtbase $host_qt_version; $(sha256sum "$toolchain" | cut -c1-16); ${qt_options[*]}"

if [ -f "$qt_prefix/servotool-build.txt" ] && [ "$(cat "$qt_prefix/servotool-build.txt")" = "$qt_stamp" ] \
  && [ -x "$qt_prefix/bin/qt-cmake" ]; then
  echo "== build-windows: Qt for Windows: cached in $qt_prefix"
else
  step "Qt $qt_version for Windows (once; up to an hour on two cores), into $qt_prefix"
  work=$(dirname "$qt_prefix")/qt-$qt_version-win64-build
  log=$work/build.log
  rm -rf "$qt_prefix"
  # An interrupted build with the same options goes on where it stopped.
  if [ -f "$work/servotool-build.txt" ] && [ "$(cat "$work/servotool-build.txt")" = "$qt_stamp" ] \
    && [ -f "$work/build/build.ninja" ]; then
    echo "   resuming the build in $work (log: $log)"
  else
    rm -rf "$work"
    fetch_source qt6-base "$host_qt_version" "$work/src"
    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    [ -n "$src" ] || fail "qt6-base source not found after apt-get source"
    echo "   log: $log"
    cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" >"$log" 2>&1 \
      || { tail -n 40 "$log" >&2; fail "Qt configure failed (log: $log)"; }
    printf '%s' "$qt_stamp" >"$work/servotool-build.txt"
  fi
  cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1 \
    || { grep -m 20 -B2 -A8 'error' "$log" >&2 || tail -n 60 "$log" >&2; fail "Qt build failed (log: $log)"; }
  cmake --install "$work/build" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "Qt install failed (log: $log)"; }
  printf '%s' "$qt_stamp" >"$qt_prefix/servotool-build.txt"
  rm -rf "$work"
  step_done "Qt for Windows"
fi

# --- pugixml for Windows (static), into the same prefix ----------------------------------------
pugi_version=$(apt-cache policy libpugixml-dev | sed -n 's/^  Candidate: //p')
[ -n "$pugi_version" ] && [ "$pugi_version" != "(none)" ] || fail "no pugixml source version known to apt"
pugi_stamp="pugixml $pugi_version; $(sha256sum "$toolchain" | cut -c1-16); static"
if [ -f "$qt_prefix/servotool-pugixml.txt" ] && [ "$(cat "$qt_prefix/servotool-pugixml.txt")" = "$pugi_stamp" ]; then
  echo "== build-windows: pugixml for Windows: cached in $qt_prefix"
else
  step "pugixml $pugi_version for Windows"
  work=$(dirname "$qt_prefix")/pugixml-win64-build
  fetch_source pugixml "$pugi_version" "$work/src"
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'pugixml-*' | head -n1)
  [ -n "$src" ] || fail "pugixml source not found after apt-get source"
  log=$work/build.log
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" >"$log" 2>&1 \
    && cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1 \
    && cmake --install "$work/build" >>"$log" 2>&1 \
    || { tail -n 40 "$log" >&2; fail "pugixml build failed (log: $log)"; }
  printf '%s' "$pugi_stamp" >"$qt_prefix/servotool-pugixml.txt"
  rm -rf "$work"
  step_done "pugixml for Windows"
fi

[ $only_deps -eq 1 ] && exit 0

# --- The two programs --------------------------------------------------------------------------
step "servotool.exe and servocalc.exe"
pugi_dir=$(dirname "$(find "$qt_prefix/lib" -name pugixml-config.cmake | head -n1)")
[ -d "$pugi_dir" ] || fail "pugixml-config.cmake not found under $qt_prefix/lib"
"$qt_prefix/bin/qt-cmake" -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSERVO_BUILD_TESTS=OFF -Dpugixml_DIR="$pugi_dir" >/dev/null \
  || fail "configuring the project for Windows failed"
cmake --build build-win --parallel "$jobs" || fail "building the project for Windows failed"
step_done "programs"

# --- The package -------------------------------------------------------------------------------
step "package"
version=$(sed -n 's/^project(ServoTool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "project version not found in CMakeLists.txt"
name=servotool-$version-win64
stage=build-win/package/$name
rm -rf build-win/package
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" dist
cp build-win/bin/servotool.exe build-win/bin/servocalc.exe "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
  cp "$qt_prefix/bin/$dll.dll" "$stage/"
done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
# The MinGW runtime the programs and Qt were linked against.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
  cp "$gcc_dir/$dll" "$stage/" || fail "MinGW runtime $dll not found in $gcc_dir"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/" || fail "libwinpthread-1.dll not found"
# The same sources give the same zip: strip stamps the programs and DLLs with SOURCE_DATE_EPOCH (the
# time of the last commit) instead of the time of the build, and the files carry that time too.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll "$stage"/*.exe
# Every DLL an executable or plugin of the package imports is in the package or part of Windows
# (the system DLLs are named in capitals or without a lib/Qt6 prefix).
missing_dlls=()
for f in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
  while read -r dll; do
    case "$dll" in
      Qt6*.dll | lib*.dll) [ -f "$stage/$dll" ] || missing_dlls+=("$(basename "$f") imports $dll") ;;
    esac
  done < <(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
[ ${#missing_dlls[@]} -eq 0 ] || fail "the package lacks: ${missing_dlls[*]}"
# The folder of the programs is Qt's prefix: plugins and translations are found beside them.
cp scripts/windows/qt.conf "$stage/"
iconv -f UTF-8 -t UTF-8 scripts/windows/使用说明.txt >/dev/null || fail "使用说明.txt is not UTF-8"
# Notepad of every Windows reads UTF-8 with a byte-order mark and CR LF line ends.
{
  printf '\xEF\xBB\xBF'
  sed 's/$/\r/' scripts/windows/使用说明.txt
} >"$stage/使用说明.txt"
rm -f "dist/$name.zip"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd build-win/package && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$root/dist/$name.zip")
step_done "package"
echo "build-windows: dist/$name.zip ($(stat -c %s "dist/$name.zip") bytes)"
