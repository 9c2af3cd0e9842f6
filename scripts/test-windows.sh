#!/usr/bin/env bash
# The Windows package under Wine, against the Linux build:
#   - builds the package (scripts/build-windows.sh) and a Release servocalc for Linux (build/);
#   - unzips the package into a temporary folder and runs it with a fresh Wine prefix there;
#   - servocalc.exe: report (json, text, rtf), resave and size give the bytes the Linux servocalc
#     gives on every test configuration, with the same exit status; the PDF has the same text and
#     embeds a CJK face; a path with Chinese characters works; usage errors and faults match;
#   - servotool.exe under Xvfb: opens the file the registry remembers, calculates (F5), saves
#     (Ctrl+S) and saves as a new name through the native dialog; the registry then names that file;
#     a screenshot of the calculated window goes to build-win/windows.png
#     (with --shots also to docs/screenshots/windows.png).
# Prints "N passed, N failed" and fails on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

shots=0
[ "${1:-}" = "--shots" ] && shots=1

part_start=$SECONDS
part() {
  echo "== test-windows: $1 took $((SECONDS - part_start)) s"
  part_start=$SECONDS
}

bash scripts/build-windows.sh
part "package build"

# What the test itself uses: X server, input and screenshot tools, PDF tools, a CJK font (Wine
# takes the system's fonts), a Chinese locale for Wine's own dialogs.
packages=(xvfb xauth xdotool x11-apps netpbm poppler-utils fonts-wqy-microhei unzip locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! locale -a | grep -qix 'zh_CN.utf8'; then
  "${sudo_cmd[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

# The Linux reference: the Release servocalc of scripts/run.sh's build folder.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSERVO_BUILD_TESTS=OFF >/dev/null
cmake --build build --target servocalc --parallel "$(nproc)" >/dev/null
linux_calc=$root/build/bin/servocalc
part "Linux servocalc build"

version=$(sed -n 's/^project(ServoTool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip_file=$root/dist/servotool-$version-win64.zip
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

unzip -q "$zip_file" -d "$work/pkg"
pkg=$work/pkg/servotool-$version-win64
win_calc=$pkg/servocalc.exe
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Both sides read and write in a UTF-8 locale; Wine gives the Windows programs the matching user
# locale (decimal point, no group separators), as on Linux.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The Linux servocalc's data folder (the user's motor file) is the test's own, as the Windows side's
# is in the fresh prefix.
export XDG_DATA_HOME=$work/linux-data
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] && [ -x "$wineserver" ] || { echo "test-windows: Wine (wine64) is not installed" >&2; exit 1; }
# Wine draws its windows (and the hidden ones every Windows program has) on an X display: Xvfb.
display_file=$work/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.2
done
[ -s "$display_file" ] || { echo "test-windows: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$display_file")
# The server of the fresh prefix stays for the runs below (60 s after the last) instead of starting
# again for each; started before the prefix is made, as a second server for it would refuse to start.
mkdir -p "$WINEPREFIX"
"$wineserver" -p60
"$wine" wineboot --init >/dev/null 2>&1 || { echo "test-windows: wineboot failed" >&2; exit 1; }
part "Wine prefix"

passed=0
failed=0
linux_motor_file=@none@
windows_motor_file=@none@
pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

# The test configurations, and one under a Chinese path.
cases=$work/cases
mkdir -p "$cases/配置"
cp tests/config/data/*.xml "$cases/"
cp tests/config/data/Default.xml "$cases/配置/龙门样机.xml"
cd "$cases"

# One run of each servocalc with the same arguments; @OUT@ stands for an output file of each side's
# own (NAME.linux.EXT, NAME.windows.EXT). Leaves NAME.{linux,windows}.{stdout,stderr,status}.
run_both() {
  local name=$1 ext=$2
  shift 2
  local side prog args a
  for side in linux windows; do
    prog=("$linux_calc")
    [ $side = windows ] && prog=("$wine" "$win_calc")
    args=()
    for a in "$@"; do args+=("${a//@OUT@/$name.$side.$ext}"); done
    set +e
    "${prog[@]}" "${args[@]}" >"$name.$side.stdout" 2>"$name.$side.stderr"
    echo $? >"$name.$side.status"
    set -e
  done
  # The user's motor file is named where its lines are reported: each system's own data folder.
  local from
  for side in linux windows; do
    from=$linux_motor_file
    [ $side = windows ] && from=$windows_motor_file
    sed -i "s|$from|@MOTORS@|g" "$name.$side.stdout"
  done
}

# The same exit status, standard output and (with an output file) file bytes on both sides.
compare_both() {
  local name=$1 ext=$2
  shift 2
  run_both "$name" "$ext" "$@"
  local ok=1
  if ! cmp -s "$name.linux.status" "$name.windows.status"; then
    fail "$name: exit status $(cat "$name.linux.status") on Linux, $(cat "$name.windows.status") on Windows"
    ok=0
  fi
  if ! cmp -s "$name.linux.stdout" "$name.windows.stdout"; then
    fail "$name: standard output differs"
    diff <(od -c "$name.linux.stdout") <(od -c "$name.windows.stdout") | head -n 8 || true
    ok=0
  fi
  if [ -e "$name.linux.$ext" ] || [ -e "$name.windows.$ext" ]; then
    if ! cmp -s "$name.linux.$ext" "$name.windows.$ext"; then
      fail "$name: the written files differ"
      ok=0
    fi
  fi
  if [ $ok -eq 1 ]; then pass; fi
}

# Timing: the first runs of the Windows programs (cold: the DLLs not yet in the page cache) against
# Linux.
ms() { date +%s%N | cut -c1-13; }
time_ms() {
  local t0
  t0=$(ms)
  "$@" >/dev/null 2>&1 || true
  echo $(($(ms) - t0))
}
help_win=$(time_ms "$wine" "$win_calc" --help)
help_linux=$(time_ms "$linux_calc" --help)
report_win=$(time_ms "$wine" "$win_calc" report Default.xml)
report_linux=$(time_ms "$linux_calc" report Default.xml)
echo "timing: servocalc --help: Linux $help_linux ms, Windows under Wine $help_win ms"
echo "timing: servocalc report Default.xml: Linux $report_linux ms, Windows under Wine $report_win ms"

compare_both help txt --help
compare_both version txt --version
compare_both usage txt report
compare_both unknown-option txt report Default.xml --format odt
compare_both missing-file txt report missing.xml
compare_both fail-on txt report FourAxes.xml --fail-on warning --format text
for xml in *.xml; do
  base=${xml%.xml}
  compare_both "$base-json" json report "$xml"
  compare_both "$base-text" txt report "$xml" --format text
  compare_both "$base-rtf" rtf report "$xml" --format rtf
  compare_both "$base-rtf-file" rtf report "$xml" --format rtf --output @OUT@
  compare_both "$base-resave" xml resave "$xml" @OUT@
  for axis in X Y B; do
    compare_both "$base-size-$axis" json size "$xml" --axis "$axis"
  done
  compare_both "$base-size-text" txt size "$xml" --axis X --format text
done
# The motor library: the built-in rows, and a user's motor file (UTF-8 with BOM, CR LF, a Chinese
# model name) in each side's own data folder, as the window's library dialog keeps it; --motors
# reads the same file given by path.
motor_rows='brand,model,rated_power_w,rated_torque_nm,peak_torque_nm,rated_speed_rpm,max_speed_rpm,rotor_inertia_kgcm2,rotor_inertia_brake_kgcm2,encoder_bits
台达,ECMA-C20807 样机,750,2.39,7.16,3000,5000,1.13,1.19,20
松下,MSMF082L1 坏行,750,2.39,1.0,3000,6000,1.03,,23'
{
  printf '\xEF\xBB\xBF'
  printf '%s\n' "$motor_rows" | sed 's/$/\r/'
} >用户电机.csv
for data in "$XDG_DATA_HOME/Velmaront/Movadrix" \
  "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Velmaront/Movadrix"; do
  mkdir -p "$data"
  cp 用户电机.csv "$data/motors.csv"
done
linux_motor_file=$XDG_DATA_HOME/Velmaront/Movadrix/motors.csv
windows_motor_file="C:/users/$(id -un)/AppData/Roaming/Velmaront/Movadrix/motors.csv"
compare_both motors-json json motors
compare_both motors-text txt motors --format text
compare_both size-user-motors json size Default.xml --axis X --brand 台达 --motors 用户电机.csv
# Only the motor library's output names the user's file.
linux_motor_file=@none@
windows_motor_file=@none@
# Under the Chinese folder: the configuration read, the outputs written there.
compare_both 配置/报告 json report 配置/龙门样机.xml --axis X --axis Y
compare_both 配置/另存 xml resave 配置/龙门样机.xml @OUT@
compare_both 配置/选型 json size 配置/龙门样机.xml --axis X --output @OUT@
for side in linux windows; do
  [ -s "配置/另存.$side.xml" ] && [ -s "配置/选型.$side.json" ] || fail "no output written under the Chinese path on $side"
done
part "servocalc.exe against servocalc"

# The GB2312 file decodes to the same text on both: its comment and names come back in UTF-8.
if grep -q '<!-- 现场调试：龙门双驱，Y 轴丝杠 -->' Gb2312-resave.windows.xml \
  && grep -q 'Operator="王工"' Gb2312-resave.windows.xml; then
  pass
else
  fail "the GB2312 file did not decode to its Chinese text on Windows"
fi

# The text of a PDF, one line per printed line. A line that crosses the foot of a page is drawn on
# both pages, clipped to each page's text area, and pdftotext reads it on both: the copy that starts
# the next page is left out.
pdf_text() {
  pdftotext -layout "$1" - | awk '
    /\f/ { sub(/^\f/, ""); page_start = 1 }
    { line = $0; gsub(/^[ \t]+|[ \t]+$/, "", line) }
    line == "" { next }
    page_start && line == last { page_start = 0; next }
    { page_start = 0; last = line; print line }'
}
# Each character of a PDF's text but blanks, with its count, in character order.
text_characters() { pdf_text "$1" | tr -d ' \n' | grep -o . | sort | uniq -c; }

# PDF: the same text (pdftotext), and the Windows one embeds a CJK face for the Chinese text.
for xml in Default.xml FourAxes.xml Gb2312.xml; do
  base=${xml%.xml}
  run_both "$base-pdf" pdf report "$xml" --format pdf --output @OUT@
  if ! cmp -s "$base-pdf.linux.status" "$base-pdf.windows.status" || [ "$(cat "$base-pdf.windows.status")" != 0 ]; then
    fail "$base-pdf: exit status $(cat "$base-pdf.linux.status") on Linux, $(cat "$base-pdf.windows.status") on Windows"
    cat "$base-pdf.windows.stderr"
    continue
  fi
  # The same text: every character as often on both sides. Its order is not compared: the chart's
  # labels sit where the font's widths put them, and pdftotext joins the pieces of a line by their
  # distance, so where the two systems' faces differ in width the pieces come out in another order.
  if [ "$(text_characters "$base-pdf.linux.pdf")" = "$(text_characters "$base-pdf.windows.pdf")" ]; then
    pass
  else
    fail "$base-pdf: the PDF text differs"
    diff <(text_characters "$base-pdf.linux.pdf") <(text_characters "$base-pdf.windows.pdf") | head -n 10 || true
  fi
  pages_linux=$(pdfinfo "$base-pdf.linux.pdf" | sed -n 's/^Pages: *//p')
  pages_windows=$(pdfinfo "$base-pdf.windows.pdf" | sed -n 's/^Pages: *//p')
  echo "$base-pdf: $pages_linux pages on Linux, $pages_windows on Windows"
  if pdffonts "$base-pdf.windows.pdf" | grep -Eiq 'wenquanyi|yahei|simsun|noto.*cjk|droid'; then
    pass
  else
    fail "$base-pdf: the Windows PDF embeds no CJK face"
    pdffonts "$base-pdf.windows.pdf"
  fi
done
part "PDF"

# --- servotool.exe under Xvfb --------------------------------------------------------------------
gui=$cases/gui
mkdir -p "$gui"
cp "$root/tests/config/data/Gb2312.xml" "$gui/Gb2312.xml"
"$linux_calc" resave "$gui/Gb2312.xml" "$gui/expected.xml"
# Wine's drive Z: is the root of the Linux file system.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
opened_win=$(windows_path "$gui/Gb2312.xml")
saved_as_win=$(windows_path "$gui/saved-as.xml")
key='HKCU\Software\Velmaront\Movadrix'
"$wine" reg add "$key" /v XMLPath /t REG_SZ /d "$opened_win" /f >/dev/null 2>&1

# The window in Chinese Windows: Wine's own dialogs (the native file dialog) speak Chinese.
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$wine" "$pkg/servotool.exe" >"$work/servotool.log" 2>&1 &
tool_pid=$!

# The first visible window whose title contains $1.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
# The first visible window of servotool.exe other than window $1.
other_window() { xdotool search --onlyvisible --classname 'servotool' 2>/dev/null | grep -vx "$1" | head -n1; }
# Runs the command after $1 every half second, for up to $1 seconds, until it prints a window id;
# prints that id.
wait_id() {
  local seconds=$1 id
  shift
  for _ in $(seq $((seconds * 2))); do
    id=$("$@" || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.5
  done
  return 1
}
# Waits up to $2 seconds until command $1 succeeds.
wait_for() {
  for _ in $(seq $(($2 * 2))); do
    if eval "$1"; then return 0; fi
    sleep 0.5
  done
  return 1
}

if window=$(wait_id 90 window_named "Gb2312.xml"); then
  pass
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" || true
  sleep 1
  xdotool key F5
  sleep 3
  xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$root/build-win/windows.png"
  [ $shots -eq 1 ] && cp "$root/build-win/windows.png" "$root/docs/screenshots/windows.png"
  xdotool key ctrl+s
  if wait_for "cmp -s '$gui/Gb2312.xml' '$gui/expected.xml'" 20; then
    pass
  else
    fail "servotool.exe: Ctrl+S did not save the opened file as servocalc resave writes it"
  fi
  # Save as through the native dialog (a second window of the program; it has no caption of its
  # own): its file name field has the focus.
  xdotool key ctrl+shift+s
  if dialog=$(wait_id 30 other_window "$window"); then
    xdotool windowfocus "$dialog" 2>/dev/null || true
    sleep 1
    xdotool type --delay 20 "$saved_as_win"
    xdotool key Return
    if wait_for "cmp -s '$gui/saved-as.xml' '$gui/expected.xml'" 20; then
      pass
    else
      fail "servotool.exe: the native save dialog did not save $saved_as_win"
    fi
  else
    fail "servotool.exe: Ctrl+Shift+S showed no save dialog"
  fi
  remembered=$("$wine" reg query "$key" /v XMLPath 2>/dev/null | tr -d '\r' | sed -n 's/.*XMLPath[[:space:]]*REG_SZ[[:space:]]*//p')
  echo "registry: $key XMLPath = $remembered"
  # Qt writes the path with forward slashes.
  if [ "${remembered//\//\\}" = "$saved_as_win" ]; then
    pass
  else
    fail "servotool.exe: the registry remembers \"$remembered\", not \"$saved_as_win\""
  fi
else
  fail "servotool.exe: no window showed the remembered file within 90 s"
  cat "$work/servotool.log"
fi
kill "$tool_pid" 2>/dev/null || true
part "servotool.exe"

cd "$root"
echo "Windows package: $(stat -c %s "$zip_file") bytes"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
