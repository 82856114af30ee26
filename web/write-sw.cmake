# Writes the service worker from its template: the files it keeps, and a cache name made of
# their checksums.
set(FILES ${PAGE_FILES} icon.svg lunarcrew.js lunarcrew.wasm lunarcrew.data ${PAGES})
set(all "")
set(listed "")
foreach(f IN LISTS FILES)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND all ${sum})
  string(APPEND listed "  \"${f}\",\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILE_LIST "${listed}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
