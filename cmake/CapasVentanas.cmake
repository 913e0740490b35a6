# The layers of the sources, by what each file includes. The window libraries stack up as
#
#   widgets <- printing/qt <- plan <- editors <- shell
#
# and a file may include headers of its own folder and of the folders below it only. The
# core (model, engine, sanitary, drawing, edit, import, printing without qt/, plantools,
# swmm, gis) includes no window folder and no Qt header. Between the two stands landxml/,
# the LandXML exchange on Qt Core's XML stream classes: it includes the core and Qt Core,
# never a window folder nor Qt Widgets or Qt Gui, and the core never includes it. Linking downward only is not enough to
# hold this: every folder sits on the same include path, and the programs link every layer,
# so an include upwards would compile and link; this check refuses it, naming the file, the
# line and the include.
#
# Included from the top-level CMakeLists.txt it checks at configure time and adds the target
# cauzal_capas, which checks again whenever one of those sources changes; every library of
# the core and of the windows waits for it. As a script:
#   cmake -DCAUZAL_FUENTES=<source folder> [-DCAUZAL_MARCA=<file touched on success>]
#         -P cmake/CapasVentanas.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the project's policies in a script run
endif()

set(CAUZAL_CAPAS_VENTANAS widgets printing/qt plan editors shell)
set(CAUZAL_CARPETAS_NUCLEO model engine sanitary drawing edit import printing plantools swmm gis)
# Above the core, below the windows: Qt Core only.
set(CAUZAL_CARPETAS_QT_CORE landxml)

# The window folder a quoted include path points into, or "" (core, system, Qt).
function(cauzal_capa_incluida ruta salida)
  set(capa "")
  foreach(carpeta IN LISTS CAUZAL_CAPAS_VENTANAS)
    if(ruta MATCHES "^${carpeta}/")
      set(capa ${carpeta})
    endif()
  endforeach()
  set(${salida} "${capa}" PARENT_SCOPE)
endfunction()

# Appends to `faltas` (in the caller) one line per include of `archivo` that names a folder
# of `prohibidas`; for a file of the core (`nucleo` TRUE) each Qt header and each header of
# landxml/ too, for a file of landxml/ (`nucleo` QTCORE) each header of Qt Widgets or Qt Gui.
function(cauzal_revisar_inclusiones raiz archivo prohibidas nucleo)
  file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(nuevas "")
  foreach(linea IN LISTS lineas)
    if(NOT linea MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    string(REGEX REPLACE "^(\\.\\.?/)+" "" ruta "${CMAKE_MATCH_1}")
    set(motivo "")
    cauzal_capa_incluida("${ruta}" capa)
    if(capa AND capa IN_LIST prohibidas)
      if(nucleo STREQUAL "TRUE")
        set(motivo "el núcleo no incluye ventanas")
      elseif(nucleo STREQUAL "QTCORE")
        set(motivo "landxml/ no incluye ventanas")
      else()
        set(motivo "${capa}/ es una capa superior")
      endif()
    elseif(nucleo STREQUAL "TRUE" AND ruta MATCHES "^Q[A-Za-z]")
      set(motivo "el núcleo no usa Qt")
    elseif(nucleo STREQUAL "TRUE" AND ruta MATCHES "^landxml/")
      set(motivo "el núcleo no incluye landxml/, que está sobre él")
    elseif(nucleo STREQUAL "QTCORE" AND ruta MATCHES "^(QtWidgets|QtGui)/|^Q(Widget|Dialog|Application|Painter|Image|Pixmap|Color|Font)")
      set(motivo "landxml/ usa solo Qt Core")
    endif()
    if(motivo)
      # The line number, found only for the offences.
      file(READ ${archivo} texto)
      string(FIND "${texto}" "${linea}" posicion)
      string(SUBSTRING "${texto}" 0 ${posicion} antes)
      string(REGEX MATCHALL "\n" saltos "${antes}")
      list(LENGTH saltos numero)
      math(EXPR numero "${numero} + 1")
      file(RELATIVE_PATH relativo ${raiz} ${archivo})
      string(REGEX MATCH "#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]" inclusion "${linea}")
      list(APPEND nuevas "  ${relativo}:${numero}: ${inclusion}  (${motivo})")
    endif()
  endforeach()
  set(faltas ${faltas} ${nuevas} PARENT_SCOPE)
endfunction()

function(cauzal_comprobar_capas raiz)
  set(faltas "")
  set(superiores ${CAUZAL_CAPAS_VENTANAS})
  foreach(carpeta IN LISTS CAUZAL_CAPAS_VENTANAS)
    list(REMOVE_AT superiores 0)
    file(GLOB archivos ${raiz}/${carpeta}/*.h ${raiz}/${carpeta}/*.cpp)
    foreach(archivo IN LISTS archivos)
      cauzal_revisar_inclusiones(${raiz} ${archivo} "${superiores}" FALSE)
    endforeach()
  endforeach()
  foreach(carpeta IN LISTS CAUZAL_CARPETAS_NUCLEO)
    file(GLOB archivos ${raiz}/${carpeta}/*.h ${raiz}/${carpeta}/*.cpp)
    foreach(archivo IN LISTS archivos)
      cauzal_revisar_inclusiones(${raiz} ${archivo} "${CAUZAL_CAPAS_VENTANAS}" TRUE)
    endforeach()
  endforeach()
  foreach(carpeta IN LISTS CAUZAL_CARPETAS_QT_CORE)
    file(GLOB archivos ${raiz}/${carpeta}/*.h ${raiz}/${carpeta}/*.cpp)
    foreach(archivo IN LISTS archivos)
      cauzal_revisar_inclusiones(${raiz} ${archivo} "${CAUZAL_CAPAS_VENTANAS}" QTCORE)
    endforeach()
  endforeach()
  if(faltas)
    list(JOIN faltas "\n" lista)
    list(JOIN CAUZAL_CAPAS_VENTANAS " <- " orden)
    message(FATAL_ERROR
      "Inclusiones fuera de capa. Las ventanas van ${orden} y cada carpeta incluye solo las "
      "de abajo; el núcleo no incluye ventanas ni Qt:\n${lista}\n")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  cauzal_comprobar_capas(${CAUZAL_FUENTES})
  if(CAUZAL_MARCA)
    file(TOUCH ${CAUZAL_MARCA})
  endif()
else()
  cauzal_comprobar_capas(${CMAKE_SOURCE_DIR})
  set(CAUZAL_FUENTES_CAPAS "")
  foreach(carpeta IN LISTS CAUZAL_CAPAS_VENTANAS CAUZAL_CARPETAS_NUCLEO CAUZAL_CARPETAS_QT_CORE)
    file(GLOB archivos CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${carpeta}/*.h ${CMAKE_SOURCE_DIR}/${carpeta}/*.cpp)
    list(APPEND CAUZAL_FUENTES_CAPAS ${archivos})
  endforeach()
  set(CAUZAL_MARCA_CAPAS ${CMAKE_BINARY_DIR}/capas.comprobadas)
  add_custom_command(
    OUTPUT ${CAUZAL_MARCA_CAPAS}
    COMMAND ${CMAKE_COMMAND} -DCAUZAL_FUENTES=${CMAKE_SOURCE_DIR}
            -DCAUZAL_MARCA=${CAUZAL_MARCA_CAPAS} -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${CAUZAL_FUENTES_CAPAS} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Comprobando las capas de las fuentes"
    VERBATIM)
  add_custom_target(cauzal_capas ALL DEPENDS ${CAUZAL_MARCA_CAPAS})
endif()
