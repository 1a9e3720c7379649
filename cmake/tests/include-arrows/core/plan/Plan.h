#include "core/io/XmlAttribute.h"
#include "core/documents/Doc.h"
