# Speaks one praise with festival's HTS voice (or, with -DESPEAK=... -DVOICE=hi, espeak-ng's voice
# of that language) and lifts it with sox to a bright, cheerful voice.
#   cmake -DTEXT2WAVE=... -DSOX=... -DTEXT="Well done!" -DOUT=dir/name.wav -P make_speech.cmake
# Both programs run without a shell; the text only ever reaches festival inside a file.
if(DEFINED VOICE)
  set(needed ESPEAK SOX TEXT OUT)
else()
  set(needed TEXT2WAVE SOX TEXT OUT)
endif()
foreach(v ${needed})
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "make_speech: ${v} is not set")
  endif()
endforeach()

set(work "${OUT}.work")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/text.txt" "${TEXT}\n")
# The HTS engine's own rate (-r) slows the voice a touch: small children follow it better, and it
# is cleaner than stretching the recording afterwards.
set(voice "(begin (voice_cmu_us_slt_arctic_hts) (set! hts_engine_params (append hts_engine_params (list (list \"-r\" 0.9)))))")

# festival loads its default voice before it reads -eval, and that default is whichever installed
# voice comes first: another language's voice (some are broken) must not be loaded at all. A home
# of our own with a .festivalrc names the voice we use as the default.
file(WRITE "${work}/home/.festivalrc" "(set! voice_default 'voice_cmu_us_slt_arctic_hts)\n")
if(DEFINED VOICE)
  # espeak-ng, a little slower than its usual pace for small children.
  execute_process(
    COMMAND "${ESPEAK}" -v "${VOICE}" -s 135 -p 60 -w "${work}/raw.wav" -f "${work}/text.txt"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
else()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${work}/home"
            "${TEXT2WAVE}" -eval "${voice}" -F 44100 -o "${work}/raw.wav" "${work}/text.txt"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
endif()
if(NOT rc EQUAL 0 OR NOT EXISTS "${work}/raw.wav")
  message(FATAL_ERROR "make_speech: the voice could not say \"${TEXT}\" (${rc}): ${err}")
endif()

# Trim the voice's own silence at both ends (its own pass: after it sox no longer knows the
# length the fade needs), raise the pitch by three semitones, brighten the top, then normalise and
# give it short fades so it never clicks.
execute_process(
  COMMAND "${SOX}" "${work}/raw.wav" "${work}/trimmed.wav"
          silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  execute_process(
    COMMAND "${SOX}" "${work}/trimmed.wav" -r 44100 -b 16 -c 1 "${OUT}"
            highpass 90 pitch 300 treble 3 norm -1
            fade t 0.008 0 0.06 pad 0.03 0.05
    RESULT_VARIABLE rc ERROR_VARIABLE err)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_speech: sox failed on \"${TEXT}\" (${rc}): ${err}")
endif()
file(REMOVE_RECURSE "${work}")
