# Builds what the local server serves as the content host from the built-in
# content (run with -DCONTENT=<build tree content folder> -DSOURCE=<sources>):
# - the content sets of content/infos/CacheFiles.json: Android/F.zip and
#   iOS/F.zip, each holding one folder F with the set's files;
# - the debug scenario archive app_json/AppJSON42.zip: a folder AppJSON with
#   the sound configuration files.
# Archives get a fixed time stamp so a rebuild gives the same bytes.
set(server_dir "${CONTENT}/server")
set(stage "${server_dir}/.stage")
file(REMOVE_RECURSE "${stage}")

function(make_archive folder output)
    get_filename_component(output_dir "${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${output_dir}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E chdir "${stage}"
                ${CMAKE_COMMAND} -E tar cf "${output}" --format=zip "--mtime=2024-01-01 00:00:00 UTC" "${folder}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot make ${output}")
    endif()
endfunction()

# Set name = folder of the built content whose pictures it delivers.
foreach(set "share_pictures=Sprites/Share" "voice_check=Sprites/VoiceCheck")
    string(REPLACE "=" ";" parts "${set}")
    list(GET parts 0 name)
    list(GET parts 1 source)
    file(GLOB files "${CONTENT}/${source}/*.png")
    if(NOT files)
        message(FATAL_ERROR "no pictures in ${CONTENT}/${source}")
    endif()
    file(COPY ${files} DESTINATION "${stage}/${name}")
    foreach(platform Android iOS)
        make_archive("${name}" "${server_dir}/${platform}/${name}.zip")
    endforeach()
endforeach()

file(COPY "${SOURCE}/content/infos/nuvanuva/conf_bgm.json" "${SOURCE}/content/infos/nuvanuva/conf_se.json"
          "${SOURCE}/content/infos/nuvanuva/conf_voice.json" DESTINATION "${stage}/AppJSON")
make_archive(AppJSON "${server_dir}/app_json/AppJSON42.zip")
file(REMOVE_RECURSE "${stage}")
