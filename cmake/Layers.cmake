# The layers of src/, one static library per folder, each linking exactly the layers it may use:
#
#   platform <- data <- settings <- controls <- analysis, health <- trackers, menugen <- app <- gui <- cli
#
# (trackers and menugen use analysis; analysis and health use neither each other nor the two above.)
# A layer's include directory is a view of src/ that holds its own folder alone, so a layer sees the
# headers of the layers it links and no others: an upward include fails with "No such file".
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Embed.cmake)

get_filename_component(MW_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# mw_add_layer(TARGET FOLDER [DEPS target...] [SOURCES file...] [HEADERS]): every *.cpp of src/FOLDER
# (and its *.h with HEADERS, for moc), plus SOURCES.
function(mw_add_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "HEADERS" "" "DEPS;SOURCES")
  set(patterns ${MW_SOURCE_ROOT}/src/${folder}/*.cpp)
  if(arg_HEADERS)
    list(APPEND patterns ${MW_SOURCE_ROOT}/src/${folder}/*.h)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${target} STATIC ${sources} ${arg_SOURCES})
  mw_layer_view(${target} ${folder} PUBLIC)
  target_link_libraries(${target} PUBLIC ${arg_DEPS})
endfunction()

# Gives target the include view of src/FOLDER (for a program that is a folder of its own, like cli).
function(mw_layer_view target folder scope)
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT IS_SYMLINK ${view}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${MW_SOURCE_ROOT}/src/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${view})
endfunction()

# string_ids.h: kIdsName = number for every line of resources/strings/*.tsv that starts with a name
# ("Name<tab>number<tab>text"), made when configuring (a changed strings file configures again) and
# rewritten only when it changes. The target and everything that links it include it.
function(mw_generate_string_ids target)
  file(GLOB files CONFIGURE_DEPENDS ${MW_SOURCE_ROOT}/resources/strings/*.tsv)
  list(SORT files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  set(names)
  set(body)
  foreach(f IN LISTS files)
    get_filename_component(fname ${f} NAME)
    file(STRINGS ${f} lines REGEX "^[A-Za-z][A-Za-z0-9]*\t[0-9]+\t")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^([A-Za-z][A-Za-z0-9]*)\t([0-9]+)\t")
        continue()
      endif()
      set(name ${CMAKE_MATCH_1})
      set(id ${CMAKE_MATCH_2})
      if(name IN_LIST names)
        message(FATAL_ERROR "resources/strings/${fname}: the string name ${name} is given twice")
      endif()
      list(APPEND names ${name})
      string(APPEND body "inline constexpr unsigned kIds${name} = ${id};  // ${fname}\n")
    endforeach()
  endforeach()
  set(dir ${CMAKE_BINARY_DIR}/generated/include)
  file(CONFIGURE OUTPUT ${dir}/string_ids.h CONTENT "#pragma once\n\n// Made from resources/strings/*.tsv by cmake/Layers.cmake: the numbers of the strings code names.\nnamespace mw {\n\n${body}\n}  // namespace mw\n" @ONLY)
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# The layers without Qt, platform to app. The platform layer holds the text resources compiled in: the
# built-in food table, the string table, dialog templates, menus (images and help pages belong to the
# Qt layer). mw_app is the whole core; mealwright_core names it for the programs and tests that use all
# of it.
function(mw_add_core_layers version)
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS
    ${MW_SOURCE_ROOT}/resources/*.tsv ${MW_SOURCE_ROOT}/resources/*.dlg ${MW_SOURCE_ROOT}/resources/*.menu)
  # The USDA library is large and only read when its dialog or --find-food asks: the data layer links it
  # in whole through the assembler (src/data/usda_table_data.cpp), not through the byte-array table.
  list(FILTER resources EXCLUDE REGEX "/resources/usda/")
  set(embedded ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
  mw_embed_resources(${embedded} ${MW_SOURCE_ROOT}/resources ${resources})
  mw_add_layer(mw_platform platform SOURCES ${embedded})
  mw_generate_string_ids(mw_platform)
  target_compile_definitions(mw_platform PUBLIC MEALWRIGHT_VERSION="${version}")
  mw_add_layer(mw_data data DEPS mw_platform)
  set(usda ${MW_SOURCE_ROOT}/resources/usda/sr24.tsv)
  set_source_files_properties(${MW_SOURCE_ROOT}/src/data/usda_table_data.cpp PROPERTIES
    COMPILE_DEFINITIONS "MW_USDA_RESOURCE=\"${usda}\"" OBJECT_DEPENDS ${usda})
  mw_add_layer(mw_settings settings DEPS mw_data)
  mw_add_layer(mw_controls controls DEPS mw_settings)
  mw_add_layer(mw_analysis analysis DEPS mw_controls)
  mw_add_layer(mw_health health DEPS mw_controls)
  mw_add_layer(mw_trackers trackers DEPS mw_analysis)
  mw_add_layer(mw_menugen menugen DEPS mw_analysis)
  mw_add_layer(mw_app app DEPS mw_health mw_trackers mw_menugen)
  # JSON is written with nlohmann-json, a header-only library: the core still links only the standard
  # library.
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(mw_app PRIVATE nlohmann_json::nlohmann_json)
  add_library(mealwright_core ALIAS mw_app)
endfunction()

set(MW_CORE_LAYERS mw_platform mw_data mw_settings mw_controls mw_analysis mw_health mw_trackers mw_menugen
  mw_app)
