#!/usr/bin/env bash
# Runs seeds of the random user as a person's desktop would: each worker its own Xvfb display
# (1920 x 1200) with openbox, its seeds one after another, each seed with its own HOME.
#   run_seeds.sh PROGRAM FIRST_SEED COUNT [SECONDS=60] [WORKERS=4] [FIRST_DISPLAY=50] [LOG_DIR]
# FIRST_SEED may instead be a file of seeds, one a line (COUNT is then ignored): to rerun the
# failing seeds of an earlier run.
# One line per seed (passed, WAIT over 2 s, EXIT not served, SANITIZER report, CRASH), then the
# totals; each seed's output stays in LOG_DIR/seed-N.log.
set -uo pipefail
program=$(realpath "$1"); first=$2; count=$3; seconds=${4:-60}; workers=${5:-4}; display=${6:-50}
logs=${7:-$(mktemp -d /tmp/random-user-XXXXXX)}
mkdir -p "$logs"
if [ -f "$first" ]; then mapfile -t seeds <"$first"; else mapfile -t seeds < <(seq "$first" $((first + count - 1))); fi
# The xcb platform's D-Bus and fontconfig keep buffers to the end: not leaks of the program.
printf 'leak:libdbus-1.so\nleak:libfontconfig.so\n' >"$logs/lsan.supp"
export LSAN_OPTIONS="suppressions=$logs/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

worker() {
    local d=$1 k=$2 xvfb wm
    Xvfb ":$d" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.1; done
    sleep 0.5
    if ! kill -0 "$xvfb" 2>/dev/null; then echo "display :$d is taken: worker $k not run" | tee -a "$logs/results"; return; fi
    DISPLAY=":$d" openbox >/dev/null 2>&1 & wm=$!
    sleep 1
    for ((i = k; i < ${#seeds[@]}; i += workers)); do
        local seed=${seeds[i]}
        local home="$logs/home-$seed" log="$logs/seed-$seed.log" verdict
        mkdir -p "$home"
        HOME="$home" TIDERUNE_HOME="$home/app" DISPLAY=":$d" QT_QPA_PLATFORM=xcb \
            timeout $((seconds + 90)) "$program" --seed "$seed" --seconds "$seconds" >"$log" 2>&1
        local rc=$?
        verdict=""
        grep -q "did not answer" "$log" && verdict+=" WAIT"
        grep -qE "not served|never came back" "$log" && verdict+=" EXIT"
        grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$log" && verdict+=" SANITIZER"
        [ -z "$verdict" ] && [ $rc -ne 0 ] && verdict=" CRASH rc=$rc"
        verdict=${verdict:- passed}
        echo "seed $seed:$verdict" | tee -a "$logs/results"
        rm -rf "$home"
    done
    kill "$wm" "$xvfb" 2>/dev/null
}

for ((k = 0; k < workers; ++k)); do worker $((display + k)) "$k" & done
wait
echo "logs: $logs"
for v in passed WAIT EXIT SANITIZER CRASH; do echo "$v: $(grep -c "[: ]$v" "$logs/results")"; done
