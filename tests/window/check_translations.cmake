# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a translation lags behind the sources: a text in the sources that the .ts file
# lacks or leaves unfinished, or a translated text the sources no longer hold. The .ts files are
# copied first, so lupdate marks what it finds in the copies and the sources stay untouched.
#   cmake -DLUPDATE=… -DLRELEASE=… -DSOURCES=<list file> -DWORK=<dir> "-DTS_FILES=a.ts;b.ts" -P …
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(COMMAND ${LUPDATE} -locations none @${SOURCES} -ts ${copy}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "lupdate failed on ${name}:\n${out}")
        set(failed TRUE)
        continue()
    endif()
    execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/${name}.qm
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    message(STATUS "${name}: ${out}")
    if(NOT status EQUAL 0 OR NOT out MATCHES "and 0 unfinished")
        message(SEND_ERROR "lrelease finds unfinished translations in ${name}")
        set(failed TRUE)
    endif()
    # Each message names its source text just before its translation.
    file(READ ${copy} content)
    foreach(state IN ITEMS unfinished vanished obsolete)
        string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"${state}\""
               found "${content}")
        list(LENGTH found count)
        if(count GREATER 0)
            string(REGEX REPLACE "<source>([^<]*)</source>[^;]*" "  \\1\n" texts "${found}")
            message(SEND_ERROR "${name}: ${count} ${state} text(s); run the update_translations "
                               "target and translate what is unfinished:\n${texts}")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "the translations are not up to date")
endif()
