# Module definition files name the stdcall exports and imports of the 32-bit
# build with their decoration ("Name@N"). A 64-bit Windows build (a test tier
# only) has one calling convention and no decoration: there the file is used
# with every "@N" and "= Name@N" alias taken out.
function(vpi_module_def out_var def_file)
  if(NOT WIN32 OR CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(${out_var} ${def_file} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(name ${def_file} NAME)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${def_file})
  string(MAKE_C_IDENTIFIER "${rel}" tag)
  set(out ${CMAKE_BINARY_DIR}/module_defs/${tag}/${name})
  file(READ ${def_file} text)
  string(REGEX REPLACE " *= *[A-Za-z_][A-Za-z0-9_]*@[0-9]+" "" text "${text}")
  string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)@[0-9]+" "\\1" text "${text}")
  file(WRITE ${out} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def_file})
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
