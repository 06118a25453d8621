# A library's headers are included by its folder's name ("scene/form.h") from
# an include folder that holds that one folder, so a library sees only its own
# headers and those of the libraries it links: an include that runs back up
# the layers does not compile.
function(vipsor_headers target)
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
