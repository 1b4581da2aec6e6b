#!/usr/bin/env bash
# Prints filled forms through real CUPS queues: starts a CUPS server of this
# run's own (its configuration, spool and socket in a folder of its own, so
# that no other run, nor the machine's own server, can add, remove or stop
# anything under it), adds two PDF queues (cups-pdf), one whose driver can
# print the whole sheet and one whose driver declares half an inch all round
# that it cannot (ImageableArea "36 36 559 806" on A4, "36 36 576 756" on
# Letter), runs the given test program against them, and stops the server.
set -euo pipefail
test_program="$1"
queue="QuorvaneTestPDF"
margins_queue="QuorvaneTestPDFMargins"
# A short path: the server's socket name must fit a socket address.
work="$(mktemp -d /tmp/qvcups.XXXXXX)"

for tool in cupsd lpadmin lpstat lpinfo; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "CUPS is not installed ($tool)"; exit 1; }
done
export PATH="$PATH:/usr/sbin"

mkdir -p "$work"/{spool,cache,state,tmp,log,ppd}
# The filters run as the server's own user (lp): they read the spooled jobs
# and write their temporary files, as under the machine's server.
chmod 0755 "$work"
chgrp lp "$work/spool" "$work/tmp"
chmod 0710 "$work/spool"
chmod 1770 "$work/tmp"
cat >"$work/cups-files.conf" <<CONF
SystemGroup root lpadmin
ServerRoot $work
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
CONF
cat >"$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
# The PDF driver reads its settings from the server's folder.
cp /etc/cups/cups-pdf.conf "$work/" || { echo "the CUPS-PDF driver's settings (/etc/cups/cups-pdf.conf) are not found"; exit 1; }
export CUPS_SERVER="$work/cups.sock"

# The server runs in the foreground of a child process, so that only it, by
# its process id, is stopped again. It is waited for until it answers; the
# minute only catches one that never does (it takes a moment).
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
started_pid=""
cleanup() {
  if [ -n "$started_pid" ]; then
    kill "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
started_pid=$!
waited=0
until running; do
  if ! kill -0 "$started_pid" 2>/dev/null; then
    echo "the CUPS server stopped before it answered; its log:"
    cat "$work/log/error_log" 2>/dev/null || true
    exit 1
  fi
  if [ "$waited" -ge 600 ]; then
    echo "the CUPS server did not answer within a minute"
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done

ppd="$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt.ppd/ {print $1; exit}')"
[ -n "$ppd" ] || { echo "the CUPS-PDF driver (printer-driver-cups-pdf) is not installed"; exit 1; }
lpadmin -p "$queue" -E -v cups-pdf:/ -m "$ppd" || { echo "the PDF queue could not be added"; exit 1; }

# The same driver with half an inch all round that it cannot print.
ppd_file="$(find /usr/share/ppd /usr/share/cups/model -name 'CUPS-PDF_opt.ppd*' 2>/dev/null | head -n 1)"
[ -n "$ppd_file" ] || { echo "the CUPS-PDF driver's PPD file is not found"; exit 1; }
zcat -f "$ppd_file" |
  sed -e 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "36 36 559 806"|' \
      -e 's|^\*ImageableArea Letter/US Letter: .*|*ImageableArea Letter/US Letter: "36 36 576 756"|' >"$work/margins.ppd"
grep -q '"36 36 559 806"' "$work/margins.ppd" && grep -q '"36 36 576 756"' "$work/margins.ppd" ||
  { echo "the driver's printable areas could not be set"; exit 1; }
lpadmin -p "$margins_queue" -E -v cups-pdf:/ -P "$work/margins.ppd" ||
  { echo "the PDF queue with margins could not be added"; exit 1; }

# cups-pdf writes each job to the PDF folder in the home of the job's user,
# named after the job: the test program names each of its jobs its own.
home="$(getent passwd "$(id -un)" | cut -d: -f6)"
mkdir -p "$home/PDF"
QV_CUPS_PRINTER="$queue" QV_CUPS_MARGINS_PRINTER="$margins_queue" QV_CUPS_OUTDIR="$home/PDF" \
  QT_QPA_PLATFORM=offscreen "$test_program"
