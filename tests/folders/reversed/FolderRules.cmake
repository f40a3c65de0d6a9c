# Two folders: high/ depends on low/.
list(APPEND FOLDER_ALLOWED_low low)
list(APPEND FOLDER_ALLOWED_high high low)
set(FOLDER_ROOTS low high)
