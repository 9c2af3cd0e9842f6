#pragma once
// Code page 936 (GBK: the Windows code page of simplified Chinese, a superset of GB2312) decoded by
// the program itself. The configuration loader uses it for a file declaring one of these encodings
// when Qt's own converters do not know them (a Qt built without ICU, as Qt for Windows is).
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string_view>

// True when AName (letter case aside) names code page 936 or GB2312: GB2312, GBK, CP936, MS936,
// windows-936, EUC-CN, csGB2312, csGBK.
bool IsCodePage936Name(std::string_view AName);

// AData decoded as code page 936: bytes 0x00..0x7F as ASCII, 0x80 as the euro sign, a lead byte
// 0x81..0xFE with a trail byte 0x40..0xFE (not 0x7F) as the table maps it. Nothing at the first byte
// or pair the code page does not map (a lead byte cut off at the end included); the user-defined
// areas are not mapped.
std::optional<QString> DecodeCodePage936(QByteArrayView AData);
