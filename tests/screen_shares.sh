#!/usr/bin/env bash
# What pupils read takes the same share of the screen on a 3840 × 2160 panel
# at display scale 2 as on a 1920 × 1080 screen at scale 1: the screen test
# measures both, each on an X server of its own, and the shares are compared
# within 10 %.
#   screen_shares.sh GUI_TESTS RESULTS_FOLDER
set -uo pipefail
tests=$1 results=$2
here=$(dirname "$0")
mkdir -p "$results"
status=0
for screen in 1920x1080:1 3840x2160:2; do
  size=${screen%:*} scale=${screen#*:}
  KICKLEX_SCREEN=$size GDK_SCALE=$scale GTEST_OUTPUT="json:$results/shares-$size-$scale.json" \
    bash "$here/with_display.sh" "$tests" --gtest_filter='Screen.TheWholeGameFits*' || status=1
done
[ "$status" -eq 0 ] || exit "$status"
python3 - "$results/shares-1920x1080-1.json" "$results/shares-3840x2160-2.json" <<'PYTHON'
import json, sys

def shares(path):
    case = json.load(open(path))["testsuites"][0]["testsuite"][0]
    return {key: float(value) for key, value in case.items() if key.endswith("_share")}

reference, scaled = shares(sys.argv[1]), shares(sys.argv[2])
if not reference or reference.keys() != scaled.keys():
    sys.exit(f"the two runs measured different texts: {sorted(reference)} and {sorted(scaled)}")
status = 0
for text, share in sorted(reference.items()):
    ratio = scaled[text] / share
    print(f"{text}: {share:.4f} of the height at 1920x1080, scale 1; {scaled[text]:.4f} at 3840x2160, scale 2 ({ratio:.2f}x)")
    if abs(ratio - 1) > 0.10:
        print(f"FAIL: {text} differs by more than 10 %")
        status = 1
sys.exit(status)
PYTHON
