#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the clock and `xclock -update 1` side by side, each on an Xvfb of its
# own, lets both idle, and prints the CPU each program and its X server used
# per minute, read from /proc, with the ratios clock / xclock, the voluntary
# context switches of all their threads (the wake-ups) and their private
# memory (Private_Dirty of /proc/PID/smaps_rollup) at the end of the idle time,
# beside the number of fonts the machine has (`fc-list | wc -l`): the fonts
# weigh on the memory of a program that reads the font list.
#
#   bench/compare-xclock.sh [--size N] [--seconds S] [--runs K] [--parallel [--floor]] [--compositor] [--clock PATH]
#   bench/compare-xclock.sh --startup N [--size N] [--clock PATH]
#   bench/compare-xclock.sh --menu [--size N] [--compositor] [--clock PATH]
#
# With --compositor each X server runs a compositing manager (picom, its
# xrender backend) started before the program, and its CPU is counted with
# the program's and the X server's.
#
# With --floor (and --parallel) a third X server runs the least a client that
# shows seconds can do (build/bench/vexlo-one-hertz-client: one small fill a
# second, no toolkit, no drawing) beside the two, and its figures are printed
# with the others: the share of each figure that waking once a second costs
# on this machine whatever the client draws, under which no clock can go.
#
# With --startup the programs do not idle: each is started N times, the two
# alternating, each on an Xvfb of its own, and the time from `exec` to its
# window mapped (the X server's MapNotify) is printed with the medians.
#
# With --menu the clock runs alone: its private memory is printed idle, just
# after its menu opened and closed (the menu reads the machine's whole font
# list), and 65 s later, once it has given back what the menu needed.
#
# With --parallel both programs idle at the same time, so whatever else the
# machine does weighs on both alike; without it each idles alone, one after
# the other.
#
# A measurement, never a test: other work on the machine shows in the
# figures, so repeat it (--runs) and read the medians.
#
# Two readings of the same CPU time are printed: "sched" sums what each
# thread alive at the end ran since the idle time began (or since it started)
# from /proc/PID/task/*/schedstat (nanoseconds), "stat" is utime + stime of
# /proc/PID/stat (clock ticks, threads that ended included). A thread that
# ends during the idle time (Qt lets its pooled threads go after 30 s idle)
# takes only what it ran in that time with it, a few microseconds, not all it
# ran before.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
size=180
seconds=60
runs=1
clock_program="$here/../build/vexlo"
floor_program="$here/../build/bench/vexlo-one-hertz-client"
floor=0
parallel=0
compositor=0
settle=3
startup_runs=0
menu=0

while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --clock) clock_program=$2; shift 2 ;;
    --parallel) parallel=1; shift ;;
    --compositor) compositor=1; shift ;;
    --floor) floor=1; shift ;;
    --startup) startup_runs=$2; shift 2 ;;
    --menu) menu=1; shift ;;
    -h|--help) sed -n '2,48p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

for tool in Xvfb xclock xdotool xev fc-list; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
done
[ "$compositor" = 0 ] || command -v picom >/dev/null || { echo "picom is missing" >&2; exit 1; }
[ -x "$clock_program" ] || { echo "no clock program at $clock_program (build it first)" >&2; exit 1; }
if [ "$floor" = 1 ]; then
  [ "$parallel" = 1 ] || { echo "--floor runs beside the two programs: it needs --parallel" >&2; exit 2; }
  [ -x "$floor_program" ] || { echo "no $floor_program (build it first)" >&2; exit 1; }
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)

# One line per live thread of a process: its id, the nanoseconds it ran and
# its voluntary context switches (the wake-ups).
thread_figures() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null) \
$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
  done 2>/dev/null
}

# What the threads of a process alive now ran and how often they woke since
# the thread figures given as $2 (a file) were read: "nanoseconds switches".
# Printed as "%.0f": mawk's "%d" stops at 2^31, 2.1 s, which a server reaches
# in a few runs and past which its CPU would read as none.
since() {
  thread_figures "$1" | awk -v before="$2" '
    BEGIN { while ((getline line < before) > 0) { split(line, f, " "); ns[f[1]] = f[2]; sw[f[1]] = f[3] } }
    NF == 3 { t += $2 - ns[$1]; s += $3 - sw[$1] }
    END { printf "%.0f %d", t, s }'
}

# Private dirty memory of a process, in KiB.
private_kib() {
  awk '/^Private_Dirty/ { s += $2 } END { printf "%d", s }' /proc/"$1"/smaps_rollup 2>/dev/null
}

# Nanoseconds of utime + stime of a process.
stat_ns() {
  # The command name may hold spaces: count fields after its closing parenthesis.
  sed 's/^.*) //' /proc/"$1"/stat | awk -v hz="$ticks_per_second" '{ printf "%.0f", ($12 + $13) * 1e9 / hz }'
}

# Starts Xvfb on a free display and waits until it answers; prints
# "pid display", or nothing when it did not come up. Displays are picked at
# random far from :0, which the tests of other work on the machine favour.
start_xvfb() {
  local n pid
  for _ in $(seq 1 20); do
    n=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -br -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "$pid :$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
}

# Waits until a window of the process is mapped; fails when the process ends
# or no window comes.
wait_for_window() {
  local display=$1 pid=$2
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || { echo "the program on $display ended" >&2; return 1; }
    if DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "no window appeared on $display" >&2
  return 1
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

mkdir -p "$work/clock"
cp "$clock_program" "$work/clock/vexlo"
# Pages of a file just written count as the clock's private dirty memory
# until they reach the disk (half a megabyte of a program that only reads
# them), so the copy is written out before it starts.
sync "$work/clock/vexlo"
printf '[QUARN]\r\nSIZE=%s\r\n' "$size" >"$work/clock/VEXLO.INI"

: >"$work/results"
: >"$work/picom"
: >"$work/floor"
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  pids=()
}

# Starts picom on a display and waits until it composites (its window is
# there); sets started_picom, or fails.
start_picom() {
  local display=$1 pid
  DISPLAY=$display picom --config /dev/null --backend xrender >/dev/null 2>&1 &
  pid=$!; pids+=("$pid")
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    if DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '"picom"'; then started_picom=$pid; return 0; fi
    sleep 0.1
  done
  echo "picom did not start on $display" >&2
  return 1
}

# Starts one program on an Xvfb of its own and waits for its window; sets
# started_x and started_pid (and started_picom with --compositor), or fails.
# $1 names it: clock, xclock or floor.
start_program() {
  local which=$1 x display pid
  read -r x display < <(start_xvfb) || true
  [ -n "${display:-}" ] || { echo "an Xvfb did not start" >&2; return 1; }
  pids+=("$x")
  [ "$compositor" = 0 ] || start_picom "$display" || return 1
  if [ "$which" = clock ]; then
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$work/clock/vexlo" >"$work/clock.log" 2>&1 &
  elif [ "$which" = floor ]; then
    DISPLAY=$display "$floor_program" "$size" >/dev/null 2>&1 &
  else
    DISPLAY=$display xclock -update 1 -geometry "${size}x${size}" >/dev/null 2>&1 &
  fi
  pid=$!; pids+=("$pid")
  wait_for_window "$display" "$pid" || { tail -n 3 "$work/clock.log" >&2; return 1; }
  started_x=$x; started_pid=$pid; started_display=$display
}

# CPU (ms per minute, sched and stat) of each process given, and the
# voluntary context switches and private memory of the programs among them,
# over $seconds of idle; prints the figures in the order the processes came.
idle_figures() {
  local -a procs=("$@") before=() line=()
  local p i stat0 ns woke
  for p in "${procs[@]}"; do
    thread_figures "$p" >"$work/threads.$p"
    before+=("$(stat_ns "$p")")
  done
  sleep "$seconds"
  for p in "${procs[@]}"; do kill -0 "$p" 2>/dev/null || { echo "a program ended during the measurement" >&2; return 1; }; done
  for i in "${!procs[@]}"; do
    p=${procs[$i]}
    stat0=${before[$i]}
    read -r ns woke < <(since "$p" "$work/threads.$p")
    line+=("$(awk -v n="$ns" -v s="$seconds" 'BEGIN { printf "%.1f", n / 1e6 * 60 / s }')")
    line+=("$(awk -v a="$stat0" -v b="$(stat_ns "$p")" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / 1e6 * 60 / s }')")
    line+=("$woke" "$(private_kib "$p")")
  done
  echo "${line[*]}"
}

# One measurement; fails when a server or a program did not come up, which
# happens when other work on the machine starts and stops X servers too.
# A line of results: run, then for the clock, its X server, xclock and its X
# server each: CPU sched, CPU stat, voluntary switches, private KiB.
measure() {
  local run=$1 clock_x clock_pid xclock_x xclock_pid figures clock_figures xclock_figures
  local clock_picom=() xclock_picom=() picom_figures=() floor_procs=() floor_picom=() floor_figures=()
  if [ "$parallel" = 1 ]; then
    start_program clock || return 1; clock_x=$started_x; clock_pid=$started_pid
    [ "$compositor" = 0 ] || clock_picom=("$started_picom")
    start_program xclock || return 1; xclock_x=$started_x; xclock_pid=$started_pid
    [ "$compositor" = 0 ] || xclock_picom=("$started_picom")
    if [ "$floor" = 1 ]; then
      start_program floor || return 1; floor_procs=("$started_pid" "$started_x")
      [ "$compositor" = 0 ] || floor_picom=("$started_picom")
    fi
    sleep "$settle"
    figures=$(idle_figures "$clock_pid" "$clock_x" "$xclock_pid" "$xclock_x" "${floor_procs[@]}" \
      "${clock_picom[@]}" "${xclock_picom[@]}" "${floor_picom[@]}") || return 1
    read -ra picom_figures <<<"$figures"
    figures=${picom_figures[*]:0:16}; picom_figures=("${picom_figures[@]:16}")
    if [ "$floor" = 1 ]; then
      floor_figures=("${picom_figures[@]:0:8}"); picom_figures=("${picom_figures[@]:8}")
      # The floor's program and X server (sched), then its compositor's.
      echo "$run ${floor_figures[0]} ${floor_figures[4]} ${picom_figures[8]:-0}" >>"$work/floor"
    fi
  else
    start_program clock || return 1; clock_x=$started_x; clock_pid=$started_pid
    [ "$compositor" = 0 ] || clock_picom=("$started_picom")
    sleep "$settle"
    clock_figures=$(idle_figures "$clock_pid" "$clock_x" "${clock_picom[@]}") || return 1
    stop_all
    start_program xclock || return 1; xclock_x=$started_x; xclock_pid=$started_pid
    [ "$compositor" = 0 ] || xclock_picom=("$started_picom")
    sleep "$settle"
    xclock_figures=$(idle_figures "$xclock_pid" "$xclock_x" "${xclock_picom[@]}") || return 1
    read -ra clock_figures <<<"$clock_figures"; read -ra xclock_figures <<<"$xclock_figures"
    figures="${clock_figures[*]:0:8} ${xclock_figures[*]:0:8}"
    picom_figures=("${clock_figures[@]:8}" "${xclock_figures[@]:8}")
  fi
  echo "$run $figures" >>"$work/results"
  # The compositors' CPU (sched) of the clock's and xclock's displays.
  [ "$compositor" = 0 ] || echo "$run ${picom_figures[0]} ${picom_figures[4]}" >>"$work/picom"
}

# Milliseconds from the exec of one program, started on an Xvfb of its own,
# to its first window mapped, as the X server reports it (the MapNotify every
# client watching the root window is sent), set in started_ms; $1 names it:
# clock or xclock.
startup_ms() {
  local which=$1 x display start pid
  read -r x display < <(start_xvfb) || true
  [ -n "${display:-}" ] || { echo "an Xvfb did not start" >&2; return 1; }
  pids+=("$x")
  rm -f "$work/mapped"
  # The moment the line arrives is taken as the moment of the map: the
  # watcher adds the same small delay to both programs. It ends with the
  # display.
  DISPLAY=$display stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case $line in MapNotify*)
      echo "$EPOCHREALTIME" >"$work/mapped.part" && mv "$work/mapped.part" "$work/mapped"
      break
      ;;
    esac
  done &
  pids+=("$!")
  # xev says nothing once it watches: give it time to select the events.
  sleep 0.5
  start=$EPOCHREALTIME
  if [ "$which" = clock ]; then
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$work/clock/vexlo" >"$work/clock.log" 2>&1 &
  else
    DISPLAY=$display xclock -update 1 -geometry "${size}x${size}" >/dev/null 2>&1 &
  fi
  pid=$!; pids+=("$pid")
  for _ in $(seq 1 2000); do
    [ -e "$work/mapped" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the $which program ended before its window came" >&2; return 1; }
    sleep 0.005
  done
  [ -e "$work/mapped" ] || { echo "no window of the $which program was mapped" >&2; return 1; }
  started_ms=$(awk -v a="$start" -v b="$(cat "$work/mapped")" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
}

# Starts each program $startup_runs times, alternating which goes first in
# each round, and prints each start-up time and the medians.
startup_mode() {
  local round first second which
  : >"$work/startup"
  for round in $(seq 1 "$startup_runs"); do
    first=clock; second=xclock
    [ $((round % 2)) = 0 ] && { first=xclock; second=clock; }
    for which in "$first" "$second"; do
      for attempt in 1 2 3; do
        if startup_ms "$which"; then stop_all; break; fi
        stop_all
        [ "$attempt" -lt 3 ] || { echo "start $round of the $which program failed three times" >&2; exit 1; }
      done
      echo "$round $which $started_ms" >>"$work/startup"
    done
  done
  echo "SIZE $size, $startup_runs start(s) of each program, alternating; ms from exec to the window mapped"
  printf '%-6s %-10s %-10s\n' round clock xclock
  awk '{ t[$1, $2] = $3; n = $1 } END { for (r = 1; r <= n; r++) printf "%-6s %-10s %-10s\n", r, t[r, "clock"], t[r, "xclock"] }' "$work/startup"
  local clock_ms xclock_ms
  clock_ms=$(awk '$2 == "clock" { print $3 }' "$work/startup" | median)
  xclock_ms=$(awk '$2 == "xclock" { print $3 }' "$work/startup" | median)
  echo "medians: clock $clock_ms ms, xclock $xclock_ms ms, ratio $(awk -v a="$clock_ms" -v b="$xclock_ms" 'BEGIN { printf "%.2f", a / b }')"
}

if [ "$startup_runs" -gt 0 ]; then
  startup_mode
  exit 0
fi

# The clock's private memory idle, after its menu and a while after that.
menu_mode() {
  local window idle opened
  start_program clock || return 1
  sleep "$settle"
  idle=$(private_kib "$started_pid")
  window=$(DISPLAY=$started_display xdotool search --onlyvisible --pid "$started_pid" | head -n 1)
  DISPLAY=$started_display xdotool mousemove --window "$window" $((size / 2)) $((size / 2)) click 3
  sleep 2
  DISPLAY=$started_display xdotool key Escape mousemove 0 0
  sleep "$settle"
  opened=$(private_kib "$started_pid")
  sleep 65
  kill -0 "$started_pid" 2>/dev/null || { echo "the clock ended" >&2; return 1; }
  echo "SIZE $size, $(fc-list | wc -l) fonts; the clock's private memory (Private_Dirty), KiB:"
  echo "idle $idle, after its menu $opened, 65 s later $(private_kib "$started_pid")"
}

if [ "$menu" = 1 ]; then
  menu_mode
  exit
fi

for run in $(seq 1 "$runs"); do
  for attempt in 1 2 3; do
    if measure "$run"; then stop_all; break; fi
    stop_all
    [ "$attempt" -lt 3 ] || { echo "run $run failed three times" >&2; exit 1; }
    echo "run $run: trying again" >&2
  done
done

# Run by run, what the clock and xclock cost together: program and X server,
# and with --compositor their picom.
if [ "$compositor" = 1 ]; then
  paste -d' ' "$work/results" "$work/picom" | awk '{ printf "%.1f %.1f\n", $2 + $6 + $(NF - 1), $10 + $14 + $NF }'
else
  awk '{ printf "%.1f %.1f\n", $2 + $6, $10 + $14 }' "$work/results"
fi >"$work/totals"

mode="one after the other"
[ "$parallel" = 1 ] && mode="both at once"
echo "SIZE $size, $seconds s idle, $runs run(s), $mode; CPU in ms per minute (sched / stat)"
printf '%-4s %-17s %-17s %-17s %-17s %-10s %-10s\n' run "clock" "its Xvfb" "xclock" "its Xvfb" "clock+X" "xclock+X"
while read -r run c1 c2 _ _ cx1 cx2 _ _ x1 x2 _ _ xx1 xx2 _ _; do
  printf '%-4s %-17s %-17s %-17s %-17s %-10s %-10s\n' "$run" "$c1 / $c2" "$cx1 / $cx2" "$x1 / $x2" "$xx1 / $xx2" \
    "$(awk -v a="$c1" -v b="$cx1" 'BEGIN { printf "%.1f", a + b }')" \
    "$(awk -v a="$x1" -v b="$xx1" 'BEGIN { printf "%.1f", a + b }')"
done <"$work/results"
if [ "$compositor" = 1 ]; then
  echo "with picom (sched), ms per minute:"
  printf '%-4s %-17s %-17s %-17s %-17s\n' run "picom of clock" "picom of xclock" "clock+X+picom" "xclock+X+picom"
  paste -d' ' "$work/results" "$work/picom" "$work/totals" | awk '{ printf "%-4s %-17s %-17s %-17s %-17s\n", $1,
    $(NF - 3), $(NF - 2), $(NF - 1), $NF }'
fi

column_median() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
clock_sched=$(column_median 2); clock_stat=$(column_median 3)
clock_switches=$(column_median 4); clock_private=$(column_median 5)
clockx_sched=$(column_median 6); clockx_stat=$(column_median 7)
xclock_sched=$(column_median 10); xclock_stat=$(column_median 11)
xclock_switches=$(column_median 12); xclock_private=$(column_median 13)
xclockx_sched=$(column_median 14); xclockx_stat=$(column_median 15)
total_clock=$(awk '{ print $1 }' "$work/totals" | median)
total_xclock=$(awk '{ print $2 }' "$work/totals" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo
echo "medians (sched / stat), ms per minute:"
printf '  %-24s %8s / %-8s\n' "clock" "$clock_sched" "$clock_stat"
printf '  %-24s %8s / %-8s\n' "X server of the clock" "$clockx_sched" "$clockx_stat"
printf '  %-24s %8s / %-8s\n' "xclock -update 1" "$xclock_sched" "$xclock_stat"
printf '  %-24s %8s / %-8s\n' "X server of xclock" "$xclockx_sched" "$xclockx_stat"
if [ "$compositor" = 1 ]; then
  printf '  %-24s %8s\n' "picom of the clock" "$(awk '{ print $2 }' "$work/picom" | median)"
  printf '  %-24s %8s\n' "picom of xclock" "$(awk '{ print $3 }' "$work/picom" | median)"
fi
echo "voluntary context switches in $seconds s: clock $clock_switches, xclock $xclock_switches"
echo "private memory (Private_Dirty): clock $clock_private KiB, xclock $xclock_private KiB," \
  "with $(fc-list | wc -l) fonts installed (fc-list | wc -l)"
echo "ratios clock / xclock (sched): program $(ratio "$clock_sched" "$xclock_sched")," \
  "X server $(ratio "$clockx_sched" "$xclockx_sched")," \
  "together $(ratio "$total_clock" "$total_xclock") ($total_clock vs $total_xclock ms per minute)"
[ "$compositor" = 0 ] || echo "  (together: program + X server + picom)"
if [ "$floor" = 1 ]; then
  # Run by run: the floor's program, X server and compositor together, and
  # what the clock and xclock cost above it.
  paste -d' ' "$work/totals" "$work/floor" | awk -v c="$compositor" '{
    floor = $4 + $5 + (c ? $6 : 0)
    print floor, $1 - floor, $2 - floor }' >"$work/above"
  floor_total=$(awk '{ print $1 }' "$work/above" | median)
  floor_parts="program $(awk '{ print $2 }' "$work/floor" | median), X server $(awk '{ print $3 }' "$work/floor" | median)"
  [ "$compositor" = 0 ] || floor_parts="$floor_parts, picom $(awk '{ print $4 }' "$work/floor" | median)"
  echo "the least a client showing seconds costs here (vexlo-one-hertz-client, sched), ms per minute:" \
    "$floor_parts, together $floor_total, $(ratio "$floor_total" "$total_xclock") of xclock's"
  echo "above that floor: clock $(awk '{ print $2 }' "$work/above" | median)," \
    "xclock $(awk '{ print $3 }' "$work/above" | median) ms per minute"
fi
