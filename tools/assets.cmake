# Build-time sounds: spoken praise from festival + sox, everything else from our own generator.
# The names come from assets/sounds.json; the speech lines below say which of them are spoken.
# Output: ${CMAKE_BINARY_DIR}/assets/sounds/NAME.wav, all hung on the `assets` target.

set(KHANA_GENERATED_DIR "${CMAKE_BINARY_DIR}/assets")
set(sound_dir "${KHANA_GENERATED_DIR}/sounds")
file(MAKE_DIRECTORY "${sound_dir}")

# name|words, spoken in this voice at build time.
set(khana_speech
  "praise_1|Yummy!"
  "praise_2|Well done!"
  "praise_3|Super!"
  "praise_4|Wonderful!"
  "praise_5|Fantastic!"
  "praise_6|You did it!"
  "praise_7|Excellent!"
  "amazing|Amazing!"
  "great_job|Great job!"
  "very_good|Very good!")

# The same praise in Hindi and Urdu, spoken by espeak-ng ("NAME.hi", "NAME.ur"; the sound plays
# the one of the game's language). Debian's Hindi voice for festival stops at "Int_Method not
# defined" with its own Hindi support installed, so espeak-ng speaks both.
set(khana_speech_hi
  "praise_1|वाह, मज़ेदार!"
  "praise_2|शाबाश!"
  "praise_3|बहुत बढ़िया!"
  "praise_4|कमाल है!"
  "praise_5|ज़बरदस्त!"
  "praise_6|तुमने कर दिखाया!"
  "praise_7|बहुत ख़ूब!"
  "amazing|वाह वाह!"
  "great_job|बहुत अच्छा काम!"
  "very_good|बहुत अच्छे!")
set(khana_speech_ur
  "praise_1|واہ، مزے دار!"
  "praise_2|شاباش!"
  "praise_3|بہت خوب!"
  "praise_4|کمال ہے!"
  "praise_5|زبردست!"
  "praise_6|تم نے کر دکھایا!"
  "praise_7|بہترین!"
  "amazing|واہ واہ!"
  "great_job|بہت اچھا کام!"
  "very_good|بہت اچھے!")
find_program(KHANA_ESPEAK espeak-ng)
if(NOT KHANA_ESPEAK)
  message(FATAL_ERROR "espeak-ng is needed to make the spoken praise in Hindi and Urdu: run tools/setup.sh")
endif()

find_program(KHANA_TEXT2WAVE text2wave)
find_program(KHANA_SOX sox)
if(NOT KHANA_TEXT2WAVE OR NOT KHANA_SOX)
  message(FATAL_ERROR "festival (text2wave) and sox are needed to make the spoken praise: run tools/setup.sh")
endif()

set(manifest "${CMAKE_CURRENT_SOURCE_DIR}/assets/sounds.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
file(READ "${manifest}" manifest_text)
string(JSON sound_count LENGTH "${manifest_text}" sounds)
set(spoken_names "")
foreach(line ${khana_speech})
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 name)
  list(APPEND spoken_names ${name} ${name}.hi ${name}.ur)
endforeach()

set(synth_names "")
set(synth_files "")
math(EXPR last "${sound_count} - 1")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${manifest_text}" sounds ${i})
  string(JSON file GET "${manifest_text}" sounds ${name} file)
  if(NOT file STREQUAL "${name}.wav")
    message(FATAL_ERROR "assets/sounds.json: ${name} should name the file ${name}.wav, not ${file}")
  endif()
  if(NOT name IN_LIST spoken_names)
    list(APPEND synth_names ${name})
    list(APPEND synth_files "${sound_dir}/${name}.wav")
  endif()
endforeach()

file(GLOB soundgen_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/soundgen/*.cpp)
add_executable(khana_soundgen ${soundgen_srcs})
target_include_directories(khana_soundgen PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# Sounds are rendered on every build type; the generator is always optimised so that stays quick.
target_compile_options(khana_soundgen PRIVATE -O2)

add_custom_command(OUTPUT ${synth_files}
  COMMAND khana_soundgen "${sound_dir}" ${synth_names}
  DEPENDS khana_soundgen "${manifest}"
  COMMENT "Synthesising ${sound_count} sounds (less the spoken ones)"
  VERBATIM)

set(speech_files "")
foreach(line ${khana_speech})
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 name)
  list(GET parts 1 words)
  set(out "${sound_dir}/${name}.wav")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DTEXT2WAVE=${KHANA_TEXT2WAVE} -DSOX=${KHANA_SOX} "-DTEXT=${words}"
            -DOUT=${out} -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_speech.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_speech.cmake
    COMMENT "Speaking \"${words}\""
    VERBATIM)
  list(APPEND speech_files "${out}")
endforeach()
foreach(lang hi ur)
  foreach(line ${khana_speech_${lang}})
    string(REPLACE "|" ";" parts "${line}")
    list(GET parts 0 name)
    list(GET parts 1 words)
    set(out "${sound_dir}/${name}.${lang}.wav")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DESPEAK=${KHANA_ESPEAK} -DVOICE=${lang} -DSOX=${KHANA_SOX} "-DTEXT=${words}"
              -DOUT=${out} -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_speech.cmake
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_speech.cmake
      COMMENT "Speaking ${name} in ${lang}"
      VERBATIM)
    list(APPEND speech_files "${out}")
  endforeach()
endforeach()

add_custom_target(assets ALL DEPENDS ${synth_files} ${speech_files})
add_dependencies(khana assets)
if(TARGET khana_present)
  target_compile_definitions(khana_present PUBLIC KHANA_GENERATED_DIR="${KHANA_GENERATED_DIR}")
endif()
target_compile_definitions(khana PRIVATE KHANA_GENERATED_DIR="${KHANA_GENERATED_DIR}")
if(TARGET test_assets)
  add_dependencies(test_assets assets)
  target_compile_definitions(test_assets PRIVATE KHANA_SOUNDGEN="$<TARGET_FILE:khana_soundgen>")
endif()

# A labelled sheet of every sprite, drawn the way the game draws them (for looking at the art):
#   cmake --build BUILD --target art_sheet && BUILD/art_sheet assets sheet.png [PREFIX...]
add_executable(art_sheet EXCLUDE_FROM_ALL tools/art_sheet.cpp)
target_link_libraries(art_sheet PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MEDIA nlohmann_json::nlohmann_json)
