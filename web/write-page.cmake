# Writes the page from its template: the sizes of the game's code and data package, in bytes
# as they arrive (unpacked), which its loading bar counts against.
file(SIZE ${SITE}/lunarcrew.wasm CODE_BYTES)
file(SIZE ${SITE}/lunarcrew.data DATA_BYTES)
configure_file(${TEMPLATE} ${SITE}/index.html @ONLY)
