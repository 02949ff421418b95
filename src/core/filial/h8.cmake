# Open financial items, system parameters and the user limitation of the old database.
target_sources(lunavia_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Financeiro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parametros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LimitacaoUsuarios.cpp
)
