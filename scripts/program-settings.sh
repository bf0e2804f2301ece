# What the program keeps for its user in a Wine prefix (its sections of the user's registry), as
# one checksum. Sourced, not run. Wine writes the registry out when the prefix's wineserver ends,
# seconds after the last program closed: the file is read once it has, or after
# PROGRAM_WINE_WAIT_S seconds when Wine still runs there.
PROGRAM_WINE_WAIT_S="${PROGRAM_WINE_WAIT_S:-60}"
program_settings() {
  local prefix=$1
  if ! WINEPREFIX="$prefix" timeout "$PROGRAM_WINE_WAIT_S" wineserver -w 2>/dev/null; then
    echo "program-settings: Wine still runs in $prefix after ${PROGRAM_WINE_WAIT_S} s (is the program open?); its settings are read as they are on disk" >&2
  fi
  awk '/^\[/ { keep = index($0, "[Software\\\\Halvar\\\\") == 1; sub(/\] [0-9]+$/, "]") }
       keep && !/^#time=/' "$prefix/user.reg" 2>/dev/null | md5sum || true
}
