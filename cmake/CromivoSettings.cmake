# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes <dir>/cromivo_settings.h with the texts of the cheat box. The pass
# phrase goes in only as its SHA-256 digest.
function(cromivo_write_settings dir phrase decoy)
  string(SHA256 digest "${phrase}")
  string(REPLACE "\\" "\\\\" decoy_c "${decoy}")
  string(REPLACE "\"" "\\\"" decoy_c "${decoy_c}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/cromivo_settings.h.in ${dir}/cromivo_settings.h @ONLY)
endfunction()
