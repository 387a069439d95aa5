# When a target's file list changes, its AUTOMOC output is made stale, so that a new Q_OBJECT
# header is run through moc (otherwise it is missed until a clean build).
function(tov_autogen_follows_files name files)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${files}")
    file(WRITE ${list_file} "${files}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# tov_unity_build(<target>)
# Compiles the target's units in batches, one translation unit each, so that the headers they
# share are parsed and their inline code generated once a batch (TOV_UNITY, on by default).
function(tov_unity_build target)
  if(TOV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOV_UNITY_BATCH_SIZE})
    # A type of a unit's anonymous namespace is then seen from a "header", the unit itself.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tov_library(<name> [QT] [EXCLUDE <units...>] DEPS <libs...>)
# One static library from the .cpp/.h/.ui/.qrc files of the current folder (not its sub-folders),
# less the units that EXCLUDE names (a library of their own).
function(tov_library name)
  cmake_parse_arguments(A "QT" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(unit IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${unit}\\.(cpp|h|ui)$")
  endforeach()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A folder whose first unit has not arrived yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  tov_unity_build(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    tov_autogen_follows_files(${name} "${srcs}")
  endif()
endfunction()

# tov_test(<name> [QT] [SHARDS n] DEPS <libs...>)
# One GoogleTest program from the .cpp files of the current folder, run by CTest.
# SHARDS splits a long program into parallel CTest entries.
function(tov_test name)
  cmake_parse_arguments(A "QT" "SHARDS" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  tov_unity_build(${name})
  if(TOV_SANITIZE)
    # Test bodies are long straight-line code that costs far more to optimise than to run;
    # the libraries under test keep the build's optimisation.
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(A_QT)
    target_link_libraries(${name} PRIVATE tov_test_main_qt ${A_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    tov_autogen_follows_files(${name} "${srcs}")
  else()
    target_link_libraries(${name} PRIVATE tov_test_main ${A_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOV_OUTPUT_DIR})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  set(env
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(A_SHARDS GREATER 1)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${i} COMMAND ${name})
      set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()

# tov_embed(<target> <files...>)
# Compiles each file's bytes into the target as `extern const std::string_view
# kEmbedded_<name>`, <name> being the file name with every character other than a letter or a
# digit replaced by '_' (resources/startpos/STARTPOS1.bmp gives kEmbedded_STARTPOS1_bmp).
function(tov_embed target)
  foreach(file IN LISTS ARGN)
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER ${name} symbol)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${path} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS ${path} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding ${name}" VERBATIM)
    # Each file alone, so that a changed picture recompiles only its own bytes.
    set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE ${output})
  endforeach()
endfunction()
