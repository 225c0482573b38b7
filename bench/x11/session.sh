# What the benchmarks of a real window share, sourced by their scripts:
# Quillmere built optimised and without sanitizers, a copy of it with its
# own settings, the 64,000-character document and a private X server.

# Builds `targets` of the benchmark build in folder `build`.
qm_build() {  # root build target...
  local root="$1" build="$2"
  shift 2
  cmake -S "$root" -B "$build" -DQM_SANITIZE=OFF -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}

# Quillmere keeps its settings beside its executable: a copy in `work`
# starts every run with the same settings, whatever the build folder holds,
# and they give it the bare editor's window size.
qm_program_copy() {  # build work
  cp "$1/quillmere" "$2/quillmere"
  qm_settings "$2"
}

qm_settings() {  # work
  printf '[Screen]\r\nState=Normal\r\nTop=115\r\nLeft=396\r\nHeight=456\r\nWidth=632\r\n' \
    >"$1/quillmere.INI"
}

# 64,000 characters, line breaks included: 914 pairs of a Japanese line of
# 30 characters and an ASCII line of 40, then 20 more.
qm_corpus() {  # file
  local japanese="日本語の文字列と漢字かなカナを混ぜた行です。全角ＡＢＣ１２"
  local ascii='<!ENTITY menu.open.label "Open File..">'
  local i
  for ((i = 0; i < 914; ++i)); do printf '%s\n%s\n' "$japanese" "$ascii"; done >"$1"
  printf '%s\n' 'var shown = "end"; ' >>"$1"
  local characters
  characters="$(LC_ALL=C.UTF-8 wc -m <"$1")"
  [[ "$characters" -eq 64000 ]] || { echo "corpus has $characters characters" >&2; exit 1; }
}

# One private X server for the programs of this run, in `work`; its number
# comes back on a pipe once it is ready. Sets xvfb_pid for the caller to end.
qm_start_xvfb() {  # work
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  local display_number
  read -r -u "$display_fd" display_number
  export DISPLAY=":$display_number"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset SESSION_MANAGER
}
