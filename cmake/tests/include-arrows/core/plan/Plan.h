#include "core/documents/Doc.h"
#include "core/io/XmlAttribute.h"
