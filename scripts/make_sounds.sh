#!/usr/bin/env bash
# Synthesises the game's four sounds with sox into data/sounds: 16-bit PCM,
# mono, 44.1 kHz, each under 3 seconds and peaking at -1 dBFS. The WAV files
# are kept in the repository, so that building needs no synthesiser.
set -euo pipefail
cd "$(dirname "$0")/../data/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pcm=(-r 44100 -c 1 -b 16)

# The referee's whistle: a bright pea whistle, trilling, with a little breath.
sox -n "${pcm[@]}" "$work/tone.wav" synth 1.1 sine 3150 sine 3400 tremolo 42 70
sox -n "${pcm[@]}" "$work/breath.wav" synth 1.1 pinknoise vol 0.15 highpass 2500
sox -m "$work/tone.wav" "$work/breath.wav" "$work/kickoff.wav" fade q 0.03 1.1 0.12

# The final whistle: three blasts of a pea whistle, short, short and long.
# The pea trills the tone 30 times a second, in pitch between 2700 and
# 3060 Hz and in loudness; a trill is a sweep up and one down, each of 1/60 s and so of 48 whole cycles (their mean, 2880 Hz, over
# 1/60 s), and the trills join without a break when repeated. The input is
# synthesised at the output's rate for the cycles to come out whole.
sox "${pcm[@]}" -n "${pcm[@]}" "$work/trill-up.wav" synth 735s sine 2700:3060
sox "${pcm[@]}" -n "${pcm[@]}" "$work/trill-down.wav" synth 735s sine 3060:2700
sox "$work/trill-up.wav" "$work/trill-down.wav" "$work/trill.wav"
# A blast of so many trills, fading in and out over the given seconds so
# as not to click, and the silence after it.
blast() {
  local name=$1 trills=$2 fade_out=$3 silence=$4
  sox "$work/trill.wav" "$work/$name-tone.wav" repeat $((trills - 1)) tremolo 30 80
  sox -n "${pcm[@]}" "$work/$name-breath.wav" synth "$(soxi -D "$work/$name-tone.wav")" pinknoise vol 0.15 highpass 2500
  sox -m "$work/$name-tone.wav" "$work/$name-breath.wav" "$work/$name.wav" fade q 0.03 -0 "$fade_out" pad 0 "$silence"
}
blast first 9 0.06 0.12
blast second 9 0.06 0.12
blast last 27 0.25 0
sox "$work/first.wav" "$work/second.wav" "$work/last.wav" "$work/whistle.wav"

# A crowd cheering a goal: many voices as bands of noise that swell and
# fall, with the rhythm of clapping under them.
sox -n "${pcm[@]}" "$work/voices.wav" synth 2.8 pinknoise band 700 900 tremolo 5 20
sox -n "${pcm[@]}" "$work/high.wav" synth 2.8 pinknoise band 1800 1200 tremolo 7 30 vol 0.5
sox -n "${pcm[@]}" "$work/clap.wav" synth 2.8 whitenoise vol 0.3 highpass 1500 tremolo 6 90
sox -m "$work/voices.wav" "$work/high.wav" "$work/clap.wav" "$work/crowd.wav" fade q 0.25 2.8 0.9

# A disappointed groan: low voices sliding down, with murmur.
sox -n "${pcm[@]}" "$work/groan.wav" synth 1.8 sawtooth 230-150 sawtooth 205-135 sawtooth 185-120 lowpass 700 tremolo 6 15
sox -n "${pcm[@]}" "$work/murmur.wav" synth 1.8 brownnoise band 400 300 vol 0.6
sox -m "$work/groan.wav" "$work/murmur.wav" "$work/lostchance.wav" fade q 0.15 1.8 0.8

for sound in kickoff whistle crowd lostchance; do
  # Every sound peaks at -1 dBFS, without dither noise on silence.
  sox "$work/$sound.wav" -D "$sound.wav" gain -n -1
  echo "$sound.wav: $(soxi -D $sound.wav) s, $(sox $sound.wav -n stat 2>&1 | awk '/Maximum amplitude/{print "peak " $3}')"
done
