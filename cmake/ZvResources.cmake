# Compiled-in resources: translation groups and resource trees.
#
# Every resource of the program (configuration, translations, themes, bundle information and
# the deployment settings) is compiled into libZvCore. The trees are registered by the static
# initialisers that rcc generates, which run when libZvCore is loaded, so the player and every
# test program linking libZvCore see ":/res/..." before main() starts; nothing has to call
# Q_INIT_RESOURCE.

# _zv_rcc(<out-var> <name> <qrc> <depends...>)
# Runs rcc on a qrc file of the build tree; <name> becomes the initialiser's suffix
# (qInitResources_<name>).
function(_zv_rcc out name qrc)
  set(_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${_cpp}
    COMMAND Qt5::rcc --name ${name} --output ${_cpp} ${qrc}
    DEPENDS ${qrc} ${ARGN}
    COMMENT "Compiling resource tree ${name}"
    VERBATIM)
  set(${out} ${_cpp} PARENT_SCOPE)
endfunction()

# _zv_write_qrc(<qrc> <prefix> <base-dir> <files...>)
# Writes a qrc that lists the files under <prefix>, each by its path relative to <base-dir>.
# The file is only touched when its content changes.
function(_zv_write_qrc qrc prefix base)
  set(_text "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${prefix}\">\n")
  foreach(_f IN LISTS ARGN)
    file(RELATIVE_PATH _rel ${base} ${_f})
    string(APPEND _text "  <file alias=\"${_rel}\">${_f}</file>\n")
  endforeach()
  string(APPEND _text "</qresource>\n</RCC>\n")
  zv_write_if_changed(${qrc} "${_text}")
endfunction()

# zv_write_if_changed(<file> <text>)
# Writes the text as it stands (no substitution); the file keeps its time stamp when the text
# is unchanged, so nothing depending on it is rebuilt.
function(zv_write_if_changed path text)
  file(WRITE ${path}.tmp "${text}")
  configure_file(${path}.tmp ${path} COPYONLY)
endfunction()

# _zv_link_resources(<object-library>)
# Puts an object library of resources into libZvCore; groups declared before libZvCore exists
# are linked when it is created (see src/common/core/CMakeLists.txt).
function(_zv_link_resources lib)
  set_property(GLOBAL APPEND PROPERTY ZV_RESOURCE_LIBRARIES ${lib})
  if(TARGET ZvCore)
    target_link_libraries(ZvCore PRIVATE ${lib})
  endif()
endfunction()

# zv_add_resource_tree(<name> <prefix> <folder> [EXCLUDE <regex>...])
# Every file below <folder> becomes ":<prefix>/<path below folder>". Files are globbed, so a
# new image or sheet needs no edit here.
function(zv_add_resource_tree name prefix folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${folder}/*)
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _files EXCLUDE REGEX "${_ex}")
  endforeach()
  list(SORT _files)
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/zvres_${name}.qrc)
  _zv_write_qrc(${_qrc} ${prefix} ${folder} ${_files})
  _zv_rcc(_cpp ${name} ${_qrc} ${_files})
  add_library(zvres_${name} OBJECT ${_cpp})
  set_target_properties(zvres_${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  _zv_link_resources(zvres_${name})
endfunction()

# zv_add_translations(<group> <ts-folder> [SOURCES <dir>...] [NO_LUPDATE])
# Compiles each <Language>.ts of the folder with lrelease into <build>/translations/<group>/
# and compiles the .qm files in as ":/res/conf/common/qm/<group>/<Language>.qm", where the
# language manager looks for them. The target zv_lupdate_<group> refreshes the .ts files from
# the sources (the folder above <ts-folder> unless SOURCES says otherwise); NO_LUPDATE is for
# groups whose texts are not ours (Qt's own).
function(zv_add_translations group tsdir)
  cmake_parse_arguments(ARG "NO_LUPDATE" "" "SOURCES" ${ARGN})
  file(GLOB _ts CONFIGURE_DEPENDS ${tsdir}/*.ts)
  if(NOT _ts)
    return()
  endif()
  list(SORT _ts)
  set(_outdir ${CMAKE_BINARY_DIR}/translations/${group})
  file(MAKE_DIRECTORY ${_outdir})
  set(_qm)
  foreach(_t IN LISTS _ts)
    get_filename_component(_lang ${_t} NAME_WE)
    set(_q ${_outdir}/${_lang}.qm)
    add_custom_command(OUTPUT ${_q}
      COMMAND Qt5::lrelease -silent ${_t} -qm ${_q}
      DEPENDS ${_t}
      VERBATIM)
    list(APPEND _qm ${_q})
  endforeach()
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/zvqm_${group}.qrc)
  _zv_write_qrc(${_qrc} /res/conf/common/qm/${group} ${_outdir} ${_qm})
  _zv_rcc(_cpp zvqm_${group} ${_qrc} ${_qm})
  add_library(zvqm_${group} OBJECT ${_cpp})
  set_target_properties(zvqm_${group} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  _zv_link_resources(zvqm_${group})

  if(NOT ARG_NO_LUPDATE)
    if(NOT ARG_SOURCES)
      get_filename_component(_parent ${tsdir} DIRECTORY)
      set(ARG_SOURCES ${_parent})
    endif()
    add_custom_target(zv_lupdate_${group}
      COMMAND Qt5::lupdate -recursive -no-obsolete -locations none ${ARG_SOURCES} -ts ${_ts}
      WORKING_DIRECTORY ${tsdir}
      VERBATIM)
  endif()
endfunction()
