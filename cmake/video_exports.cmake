# The vendor library's export names, read from the one list of its functions
# (VPI_VIDEO_FUNCTIONS in src/core/video_library.h), so that the module
# definition and version script files of the libraries that export them are
# written from it and name no function themselves.
set(VPI_VIDEO_LIBRARY_HEADER ${PROJECT_SOURCE_DIR}/src/core/video_library.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                             ${VPI_VIDEO_LIBRARY_HEADER})

# The bytes of stdcall arguments a shape takes on the 32-bit build ("@N").
set(VPI_ARGS_BYTES_kHostName 4)
set(VPI_ARGS_BYTES_kHandle 4)
set(VPI_ARGS_BYTES_kCountOut 8)
set(VPI_ARGS_BYTES_kSourceOut 12)
set(VPI_ARGS_BYTES_kNumber 8)
set(VPI_ARGS_BYTES_kByte 8)
set(VPI_ARGS_BYTES_kRect 20)
set(VPI_ARGS_BYTES_kText 8)

# names_var: the export names in list order; decorated_var: the same as
# "Name@N", the symbols of the 32-bit stdcall build.
function(vpi_video_exports names_var decorated_var)
  file(READ ${VPI_VIDEO_LIBRARY_HEADER} text)
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  string(REGEX MATCHALL "[^A-Za-z0-9_]X\\(${id}, *${id}, *${id}, *${id}\\)" entries "${text}")
  set(names)
  set(decorated)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".X\\((${id}), *${id}, *${id}, *(${id})\\)" "\\1;\\2" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 shape)
    if(NOT DEFINED VPI_ARGS_BYTES_${shape})
      message(FATAL_ERROR "video_exports.cmake: ${name} has the shape ${shape}, whose size is not known here")
    endif()
    list(APPEND names ${name})
    list(APPEND decorated ${name}@${VPI_ARGS_BYTES_${shape}})
  endforeach()
  list(LENGTH names count)
  if(count EQUAL 0)
    message(FATAL_ERROR "video_exports.cmake: no functions found in ${VPI_VIDEO_LIBRARY_HEADER}")
  endif()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${decorated_var} ${decorated} PARENT_SCOPE)
endfunction()

# The "EXPORTS" lines of a module definition file for `names` (with their
# `decorated` symbols), one "  Name = Name@N" each.
function(vpi_def_exports out_var names decorated)
  set(lines)
  foreach(name decoration IN ZIP_LISTS names decorated)
    list(APPEND lines "  ${name} = ${decoration}")
  endforeach()
  list(JOIN lines "\n" text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The "global:" entries of a version script for `names`: "Name; Name; ...".
function(vpi_map_exports out_var names)
  list(JOIN names "; " joined)
  set(${out_var} "${joined};" PARENT_SCOPE)
endfunction()
