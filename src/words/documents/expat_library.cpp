// expat, loaded when XML is first read (a docx, an odt), not at start, as libzip is (see
// zip_library.cpp): each function of it that the program calls is defined here and
// passes the call on.
#include "platform/shared_library.h"

#include <expat.h>

#define QN_PASS_ON_LIBRARY QN_LIBEXPAT_SONAME

QN_PASS_ON(const XML_LChar*, XML_ErrorString, (enum XML_Error a), (a))
QN_PASS_ON(int, XML_GetCurrentByteCount, (XML_Parser a), (a))
QN_PASS_ON(XML_Index, XML_GetCurrentByteIndex, (XML_Parser a), (a))
QN_PASS_ON(XML_Size, XML_GetCurrentLineNumber, (XML_Parser a), (a))
QN_PASS_ON(enum XML_Error, XML_GetErrorCode, (XML_Parser a), (a))
QN_PASS_ON(enum XML_Status, XML_Parse, (XML_Parser a, const char* b, int c, int d), (a, b, c, d))
QN_PASS_ON(XML_Parser, XML_ParserCreate, (const XML_Char* a), (a))
QN_PASS_ON(XML_Parser, XML_ParserCreateNS, (const XML_Char* a, XML_Char b), (a, b))
QN_PASS_ON(void, XML_ParserFree, (XML_Parser a), (a))
QN_PASS_ON(void, XML_SetCharacterDataHandler, (XML_Parser a, XML_CharacterDataHandler b), (a, b))
QN_PASS_ON(void, XML_SetElementHandler, (XML_Parser a, XML_StartElementHandler b, XML_EndElementHandler c), (a, b, c))
QN_PASS_ON(void, XML_SetEntityDeclHandler, (XML_Parser a, XML_EntityDeclHandler b), (a, b))
QN_PASS_ON(void, XML_SetExternalEntityRefHandler, (XML_Parser a, XML_ExternalEntityRefHandler b), (a, b))
QN_PASS_ON(int, XML_SetParamEntityParsing, (XML_Parser a, enum XML_ParamEntityParsing b), (a, b))
QN_PASS_ON(void, XML_SetUserData, (XML_Parser a, void* b), (a, b))
QN_PASS_ON(enum XML_Status, XML_StopParser, (XML_Parser a, XML_Bool b), (a, b))
