#!/usr/bin/env bash
# Prints a filled form through a real CUPS queue: starts the CUPS server when it
# is not running, adds a PDF queue (cups-pdf), runs the given test program
# against it, and takes both away again.
set -euo pipefail
test_program="$1"
queue="QuorvaneTestPDF"

for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "CUPS is not installed ($tool)"; exit 1; }
done
export PATH="$PATH:/usr/sbin"

# A server started here runs in the foreground of a child process, so that
# only it, by its process id, is stopped again. It is waited for until it
# answers; the minute only catches one that never does (it takes a moment).
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
started_pid=""
cleanup() {
  lpadmin -x "$queue" 2>/dev/null || true
  if [ -n "$started_pid" ]; then
    kill "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
if ! running; then
  cupsd -f &
  started_pid=$!
  waited=0
  until running; do
    if ! kill -0 "$started_pid" 2>/dev/null; then
      echo "the CUPS server stopped before it answered"
      exit 1
    fi
    if [ "$waited" -ge 600 ]; then
      echo "the CUPS server did not answer within a minute"
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
fi

ppd="$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt.ppd/ {print $1; exit}')"
[ -n "$ppd" ] || { echo "the CUPS-PDF driver (printer-driver-cups-pdf) is not installed"; exit 1; }
lpadmin -p "$queue" -E -v cups-pdf:/ -m "$ppd" || { echo "the PDF queue could not be added"; exit 1; }

# cups-pdf writes each job to the PDF folder in the home of the job's user.
home="$(getent passwd "$(id -un)" | cut -d: -f6)"
mkdir -p "$home/PDF"
QV_CUPS_PRINTER="$queue" QV_CUPS_OUTDIR="$home/PDF" QT_QPA_PLATFORM=offscreen "$test_program"
