# Starts Xvfb when no display is set, and a persistent wineserver. Sourced, not run.
# Call stop_session at the end (the scripts trap EXIT).
XVFB_PID=""
start_session() {
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself, so parallel runs do not collide.
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local n
    read -r n <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$n"
  fi
  # This Wine build looks for its own fonts (Marlett: the caption buttons' and the menu bar's
  # glyphs) in a folder that does not exist, so it drew the glyph codes as letters; the prefix's
  # font folder gets a copy.
  local winefonts=/usr/share/wine/fonts
  if [ -d "$winefonts" ] && [ -d "$WINEPREFIX/drive_c/windows/Fonts" ] &&
     [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
    cp "$winefonts"/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # One wineserver for the whole run: Wine start-up costs seconds otherwise.
  wineserver -p
  # Start Wine's own background processes (services, the desktop) now, detached from our
  # output: started by a test instead, they would hold CTest's output pipe open after it ends.
  wine wineboot </dev/null >/dev/null 2>&1 || true
}
stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
