# Starts Xvfb when no display is set, and a persistent wineserver. Sourced, not run.
# Call stop_session at the end (the scripts trap EXIT).
XVFB_PID=""
start_session() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=99
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  # One wineserver for the whole run: Wine start-up costs seconds otherwise.
  wineserver -p
  # Start Wine's own background processes (services, the desktop) now, detached from our
  # output: started by a test instead, they would hold CTest's output pipe open after it ends.
  wineboot </dev/null >/dev/null 2>&1 || true
}
stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
