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
# only it, by its process id, is stopped again.
started_pid=""
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd -f &
  started_pid=$!
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
cleanup() {
  lpadmin -x "$queue" 2>/dev/null || true
  if [ -n "$started_pid" ]; then
    kill "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

ppd="$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt.ppd/ {print $1; exit}')"
[ -n "$ppd" ] || { echo "the CUPS-PDF driver (printer-driver-cups-pdf) is not installed"; exit 1; }
lpadmin -p "$queue" -E -v cups-pdf:/ -m "$ppd" 2>/dev/null

# cups-pdf writes each job to the PDF folder in the home of the job's user.
home="$(getent passwd "$(id -un)" | cut -d: -f6)"
mkdir -p "$home/PDF"
QV_CUPS_PRINTER="$queue" QV_CUPS_OUTDIR="$home/PDF" QT_QPA_PLATFORM=offscreen "$test_program"
