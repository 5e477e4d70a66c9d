# Sourced by the measuring and screenshot scripts. returning DIR lays out the data
# folder of a returning player (no tutorial, a 540 x 960 window) with a settled
# board in progress; it needs $save_tool, the path of ombrel-save.
returning() {
  rm -rf "$1"
  mkdir -p "$1"
  printf '{"ints":{"isfirsttime":0,"windowWidth":540,"windowHeight":960},"floats":{},"strings":{}}' >"$1/prefs.json"
  cat >"$1/board.json" <<'JSON'
{"hightScore":5210,"currScore":1240,"timeClickMyAds":{"ticks":0,"kind":"Unspecified"},
 "dataCell":[[8,16,4,2,64,1],[2,32,8,4,16,2],[1,4,128,0,8,4],[0,2,16,0,0,1],
             [4,0,0,2,0,0],[0,1,0,0,4,0],[0,0,0,0,0,0],[0,0,0,0,0,0]]}
JSON
  "$save_tool" write "$1/board.json" "$1/playerInfor.dat"
}
