#include "knowledgedb/knowledgedb.h"
