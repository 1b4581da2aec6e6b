#!/usr/bin/env bash
# Installs what is missing, builds Quorvane and starts it (under Xvfb without a display).
#
# With QT_IM_MODULE=qvscripted it also builds the tests' scripted input method
# and starts the program with it, reading its commands from the named pipe
# QV_IM_FIFO (made here when it is not there); tests/inputmethod/tell sends one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target quorvane
if [ "${QT_IM_MODULE:-}" = qvscripted ]; then
  cmake --build "$root/build" --target qvscriptedim
  export QT_PLUGIN_PATH="$root/build/tests/plugins${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}"
  if [ -n "${QV_IM_FIFO:-}" ] && [ ! -p "$QV_IM_FIFO" ]; then
    mkfifo "$QV_IM_FIFO"
  fi
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build/app/quorvane"
fi
exec "$root/build/app/quorvane"
