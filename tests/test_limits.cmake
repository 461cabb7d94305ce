# Read by ctest after every test program has listed its tests: each test's time limit and its
# cost. A limit is there to end a hang, never to judge speed. On a machine loaded to three times
# its cores a test gets about a third of a core, so each limit is ten times the CPU seconds its
# test takes in the sanitizer build on an idle machine: the light tests take up to a dozen, the
# heavy families below their own. VOSK_TEST_TIME_SCALE, a whole number, multiplies every limit
# on a slower or busier machine. ctest starts the tests of highest cost first, so that the long
# ones run beside the many short ones instead of queueing at the end.

set(vosk_time_scale "$ENV{VOSK_TEST_TIME_SCALE}")
if(vosk_time_scale STREQUAL "")
  set(vosk_time_scale 1)
elseif(NOT vosk_time_scale MATCHES "^[1-9][0-9]*$")
  message(WARNING "VOSK_TEST_TIME_SCALE is '${vosk_time_scale}', not a whole number: the limits stay as they are")
  set(vosk_time_scale 1)
endif()

set(vosk_room 10)
set(vosk_light_seconds 12)

# The heavy families: the test names' pattern, then the CPU seconds one of its tests takes at the
# most. A damaged-save test opens some forty damaged copies through the application and runs most
# of those it resumes for five days: 18 seconds for the .PRD file's first turned-over part.
set(vosk_heavy_families
  "^EveryFile/AppDamagedSave\\." 40
)

foreach(program IN LISTS vosk_test_programs)
  foreach(test IN LISTS ${program}_TESTS)
    set(seconds ${vosk_light_seconds})
    set(cost 0)
    set(rest ${vosk_heavy_families})
    while(rest)
      list(POP_FRONT rest pattern family_seconds)
      if(test MATCHES "${pattern}")
        set(seconds ${family_seconds})
        set(cost ${family_seconds})
        break()
      endif()
    endwhile()
    math(EXPR limit "${seconds} * ${vosk_room} * ${vosk_time_scale}")
    set_tests_properties("${test}" PROPERTIES TIMEOUT ${limit} COST ${cost})
  endforeach()
endforeach()
