# Thread tests (label "threads") are also built and run under ThreadSanitizer.
add_custom_target(thread_tests)
# The tests that the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer) runs: the
# engine's, the SDK's and the parsers' (maps, the ads lint, the tools' files), labelled "sanitize".
add_custom_target(sanitizer_tests)

# liftshot_module(NAME DEPS ... PRIVATE_DEPS ...): a static library of every .cpp in the folder.
# DEPS are what the module's headers include, so its users see them too; PRIVATE_DEPS are what
# only its sources use. scripts/check_layers.py checks that both point down the module order.
function(liftshot_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# liftshot_test(NAME [BACKEND] SOURCES ... DEPS ...): one GoogleTest executable registered with
# CTest. BACKEND marks a test of the window's backend (GL, SDL2, ImGui, the mixer); every other
# test is listed for the check that headless programs link none of those.
function(liftshot_test name)
  cmake_parse_arguments(T "BACKEND" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT T_BACKEND)
    set_property(GLOBAL APPEND PROPERTY LIFTSHOT_HEADLESS_TESTS ${name})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  if("threads" IN_LIST T_LABELS)
    add_dependencies(thread_tests ${name})
  endif()
  string(REGEX MATCH "^${PROJECT_SOURCE_DIR}/tests/(engine|sdk|game/level|apps/tools)(/|$)" sanitized
         "${CMAKE_CURRENT_SOURCE_DIR}")
  # A test that links the whole game is left to the release run: building the game's players,
  # enemies and screens a second time would cost the sanitizer run most of its time.
  foreach(whole_game liftshot_app_common liftshot_ads_sim liftshot_map_tool)
    if(whole_game IN_LIST T_DEPS)
      set(sanitized "")
    endif()
  endforeach()
  if(sanitized AND NOT T_BACKEND)
    list(APPEND T_LABELS sanitize)
    add_dependencies(sanitizer_tests ${name})
  endif()
  set(properties ENVIRONMENT "LIFTSHOT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# liftshot_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable, whose stdout holds
# the report alone (bench/common/bench_main.cpp).
function(liftshot_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_DEPS} bench_main engine_core benchmark::benchmark)
endfunction()
