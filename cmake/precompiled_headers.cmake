# Precompiled headers, shared: Qt's headers are most of what a build of Kinscope compiles. Each
# kind of target reuses the headers of one host that links the same Qt modules, because a
# precompiled header is only valid where the Qt module macros (QT_GUI_LIB, ...) match.
#
#   kinscope_precompiled_headers(TARGET KIND [FALLBACK])
#                                   KIND: core, widgets, test_core, test_widgets or none
option(KINSCOPE_PCH "Reuse precompiled Qt and standard headers" ON)

set(kinscope_pch_core
    <algorithm> <array> <chrono> <cstdint> <cstring> <functional> <map> <memory> <optional>
    <span> <string> <string_view> <utility> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
    <QStringList> <QUrl> <QVariant>)
set(kinscope_pch_widgets ${kinscope_pch_core}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
    <QMainWindow> <QPushButton> <QVBoxLayout> <QWidget>)
set(kinscope_pch_test_core ${kinscope_pch_core} <QSignalSpy> <QTemporaryDir> <QTest>)
set(kinscope_pch_test_widgets ${kinscope_pch_widgets} <QSignalSpy> <QTemporaryDir> <QTest>)

# The tests' own code is compiled for a quick build rather than for speed: it only drives the
# libraries, which keep the build type's optimisation. (-O0 would end the sharing of headers
# compiled with optimisation, as a precompiled header carries __OPTIMIZE__.)
function(kinscope_test_code target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endfunction()

function(kinscope_pch_host kind)
    set(host kinscope_pch_${kind})
    set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The host of the ${kind} precompiled headers\n")
    add_library(${host} STATIC EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${host} PRIVATE ${ARGN} kinscope_options)
    target_precompile_headers(${host} PRIVATE ${kinscope_pch_${kind}})
    if(kind MATCHES "^test_")
        kinscope_test_code(${host})
    endif()
endfunction()

# An empty KIND takes FALLBACK, the third argument; the kind "none" reuses nothing.
function(kinscope_precompiled_headers target kind)
    if(NOT kind AND ARGC GREATER 2)
        set(kind ${ARGV2})
    endif()
    if(NOT KINSCOPE_PCH OR kind STREQUAL "none")
        return()
    endif()
    if(NOT TARGET kinscope_pch_${kind})
        if(kind STREQUAL "core")
            kinscope_pch_host(core Qt6::Core)
        elseif(kind STREQUAL "widgets")
            kinscope_pch_host(widgets Qt6::Widgets)
        elseif(kind STREQUAL "test_core")
            kinscope_pch_host(test_core Qt6::Core Qt6::Test)
        elseif(kind STREQUAL "test_widgets")
            kinscope_pch_host(test_widgets Qt6::Widgets Qt6::Test)
        else()
            message(FATAL_ERROR "No precompiled headers of kind ${kind}")
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM kinscope_pch_${kind})
endfunction()
