// The database engine's whole call interface in one include, for the data
// layers: start-up and sessions, databases and lists, configuration, language
// drivers, value coding and packed decimals, cursors and table operations.
#pragma once
#include "vxe/config.h"
#include "vxe/cached_updates.h"
#include "vxe/cursor.h"
#include "vxe/filter.h"
#include "vxe/database.h"
#include "vxe/langdriver.h"
#include "vxe/layers.h"
#include "host/os/packed_decimal.h"
#include "vxe/result_codes.h"
#include "vxe/session.h"
#include "vxe/sql.h"
#include "vxe/types.h"
#include "vxe/users_file.h"
#include "vxe/value_coding.h"
