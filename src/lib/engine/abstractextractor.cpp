/*
 * Defines the virtual destructor out of line, so derived extractors share the library's copy.
 */
#include "engine/abstractextractor.h"

using namespace Tavimo;

AbstractExtractor::~AbstractExtractor() = default;
