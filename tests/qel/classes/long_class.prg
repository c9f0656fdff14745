* A class whose constructor and methods fill several code blocks: the jumps
* between the header, the member assignments and the body cross blocks,
* and routine headers stay whole when the next statement starts a block.
o = NEW Big()
? o.a1, o.a150, o.a300, o.sum()
? o.last()
CLASS Big
   this.a1 = 1
   this.a2 = 2
   this.a3 = 3
   this.a4 = 4
   this.a5 = 5
   this.a6 = 6
   this.a7 = 7
   this.a8 = 8
   this.a9 = 9
   this.a10 = 10
   this.a11 = 11
   this.a12 = 12
   this.a13 = 13
   this.a14 = 14
   this.a15 = 15
   this.a16 = 16
   this.a17 = 17
   this.a18 = 18
   this.a19 = 19
   this.a20 = 20
   this.a21 = 21
   this.a22 = 22
   this.a23 = 23
   this.a24 = 24
   this.a25 = 25
   this.a26 = 26
   this.a27 = 27
   this.a28 = 28
   this.a29 = 29
   this.a30 = 30
   this.a31 = 31
   this.a32 = 32
   this.a33 = 33
   this.a34 = 34
   this.a35 = 35
   this.a36 = 36
   this.a37 = 37
   this.a38 = 38
   this.a39 = 39
   this.a40 = 40
   this.a41 = 41
   this.a42 = 42
   this.a43 = 43
   this.a44 = 44
   this.a45 = 45
   this.a46 = 46
   this.a47 = 47
   this.a48 = 48
   this.a49 = 49
   this.a50 = 50
   this.a51 = 51
   this.a52 = 52
   this.a53 = 53
   this.a54 = 54
   this.a55 = 55
   this.a56 = 56
   this.a57 = 57
   this.a58 = 58
   this.a59 = 59
   this.a60 = 60
   this.a61 = 61
   this.a62 = 62
   this.a63 = 63
   this.a64 = 64
   this.a65 = 65
   this.a66 = 66
   this.a67 = 67
   this.a68 = 68
   this.a69 = 69
   this.a70 = 70
   this.a71 = 71
   this.a72 = 72
   this.a73 = 73
   this.a74 = 74
   this.a75 = 75
   this.a76 = 76
   this.a77 = 77
   this.a78 = 78
   this.a79 = 79
   this.a80 = 80
   this.a81 = 81
   this.a82 = 82
   this.a83 = 83
   this.a84 = 84
   this.a85 = 85
   this.a86 = 86
   this.a87 = 87
   this.a88 = 88
   this.a89 = 89
   this.a90 = 90
   this.a91 = 91
   this.a92 = 92
   this.a93 = 93
   this.a94 = 94
   this.a95 = 95
   this.a96 = 96
   this.a97 = 97
   this.a98 = 98
   this.a99 = 99
   this.a100 = 100
   this.a101 = 101
   this.a102 = 102
   this.a103 = 103
   this.a104 = 104
   this.a105 = 105
   this.a106 = 106
   this.a107 = 107
   this.a108 = 108
   this.a109 = 109
   this.a110 = 110
   this.a111 = 111
   this.a112 = 112
   this.a113 = 113
   this.a114 = 114
   this.a115 = 115
   this.a116 = 116
   this.a117 = 117
   this.a118 = 118
   this.a119 = 119
   this.a120 = 120
   this.a121 = 121
   this.a122 = 122
   this.a123 = 123
   this.a124 = 124
   this.a125 = 125
   this.a126 = 126
   this.a127 = 127
   this.a128 = 128
   this.a129 = 129
   this.a130 = 130
   this.a131 = 131
   this.a132 = 132
   this.a133 = 133
   this.a134 = 134
   this.a135 = 135
   this.a136 = 136
   this.a137 = 137
   this.a138 = 138
   this.a139 = 139
   this.a140 = 140
   this.a141 = 141
   this.a142 = 142
   this.a143 = 143
   this.a144 = 144
   this.a145 = 145
   this.a146 = 146
   this.a147 = 147
   this.a148 = 148
   this.a149 = 149
   this.a150 = 150
   this.a151 = 151
   this.a152 = 152
   this.a153 = 153
   this.a154 = 154
   this.a155 = 155
   this.a156 = 156
   this.a157 = 157
   this.a158 = 158
   this.a159 = 159
   this.a160 = 160
   this.a161 = 161
   this.a162 = 162
   this.a163 = 163
   this.a164 = 164
   this.a165 = 165
   this.a166 = 166
   this.a167 = 167
   this.a168 = 168
   this.a169 = 169
   this.a170 = 170
   this.a171 = 171
   this.a172 = 172
   this.a173 = 173
   this.a174 = 174
   this.a175 = 175
   this.a176 = 176
   this.a177 = 177
   this.a178 = 178
   this.a179 = 179
   this.a180 = 180
   this.a181 = 181
   this.a182 = 182
   this.a183 = 183
   this.a184 = 184
   this.a185 = 185
   this.a186 = 186
   this.a187 = 187
   this.a188 = 188
   this.a189 = 189
   this.a190 = 190
   this.a191 = 191
   this.a192 = 192
   this.a193 = 193
   this.a194 = 194
   this.a195 = 195
   this.a196 = 196
   this.a197 = 197
   this.a198 = 198
   this.a199 = 199
   this.a200 = 200
   this.a201 = 201
   this.a202 = 202
   this.a203 = 203
   this.a204 = 204
   this.a205 = 205
   this.a206 = 206
   this.a207 = 207
   this.a208 = 208
   this.a209 = 209
   this.a210 = 210
   this.a211 = 211
   this.a212 = 212
   this.a213 = 213
   this.a214 = 214
   this.a215 = 215
   this.a216 = 216
   this.a217 = 217
   this.a218 = 218
   this.a219 = 219
   this.a220 = 220
   this.a221 = 221
   this.a222 = 222
   this.a223 = 223
   this.a224 = 224
   this.a225 = 225
   this.a226 = 226
   this.a227 = 227
   this.a228 = 228
   this.a229 = 229
   this.a230 = 230
   this.a231 = 231
   this.a232 = 232
   this.a233 = 233
   this.a234 = 234
   this.a235 = 235
   this.a236 = 236
   this.a237 = 237
   this.a238 = 238
   this.a239 = 239
   this.a240 = 240
   this.a241 = 241
   this.a242 = 242
   this.a243 = 243
   this.a244 = 244
   this.a245 = 245
   this.a246 = 246
   this.a247 = 247
   this.a248 = 248
   this.a249 = 249
   this.a250 = 250
   this.a251 = 251
   this.a252 = 252
   this.a253 = 253
   this.a254 = 254
   this.a255 = 255
   this.a256 = 256
   this.a257 = 257
   this.a258 = 258
   this.a259 = 259
   this.a260 = 260
   this.a261 = 261
   this.a262 = 262
   this.a263 = 263
   this.a264 = 264
   this.a265 = 265
   this.a266 = 266
   this.a267 = 267
   this.a268 = 268
   this.a269 = 269
   this.a270 = 270
   this.a271 = 271
   this.a272 = 272
   this.a273 = 273
   this.a274 = 274
   this.a275 = 275
   this.a276 = 276
   this.a277 = 277
   this.a278 = 278
   this.a279 = 279
   this.a280 = 280
   this.a281 = 281
   this.a282 = 282
   this.a283 = 283
   this.a284 = 284
   this.a285 = 285
   this.a286 = 286
   this.a287 = 287
   this.a288 = 288
   this.a289 = 289
   this.a290 = 290
   this.a291 = 291
   this.a292 = 292
   this.a293 = 293
   this.a294 = 294
   this.a295 = 295
   this.a296 = 296
   this.a297 = 297
   this.a298 = 298
   this.a299 = 299
   this.a300 = 300
FUNCTION sum
   LOCAL t, i
   t = 0
   FOR i = 1 TO 3
      t = t + this.a1 * i
   ENDFOR
   RETURN t + this.a300
FUNCTION m1
   RETURN 1
FUNCTION m2
   RETURN 2
FUNCTION m3
   RETURN 3
FUNCTION m4
   RETURN 4
FUNCTION m5
   RETURN 5
FUNCTION m6
   RETURN 6
FUNCTION m7
   RETURN 7
FUNCTION m8
   RETURN 8
FUNCTION m9
   RETURN 9
FUNCTION m10
   RETURN 10
FUNCTION m11
   RETURN 11
FUNCTION m12
   RETURN 12
FUNCTION m13
   RETURN 13
FUNCTION m14
   RETURN 14
FUNCTION m15
   RETURN 15
FUNCTION m16
   RETURN 16
FUNCTION m17
   RETURN 17
FUNCTION m18
   RETURN 18
FUNCTION m19
   RETURN 19
FUNCTION m20
   RETURN 20
FUNCTION m21
   RETURN 21
FUNCTION m22
   RETURN 22
FUNCTION m23
   RETURN 23
FUNCTION m24
   RETURN 24
FUNCTION m25
   RETURN 25
FUNCTION m26
   RETURN 26
FUNCTION m27
   RETURN 27
FUNCTION m28
   RETURN 28
FUNCTION m29
   RETURN 29
FUNCTION m30
   RETURN 30
FUNCTION m31
   RETURN 31
FUNCTION m32
   RETURN 32
FUNCTION m33
   RETURN 33
FUNCTION m34
   RETURN 34
FUNCTION m35
   RETURN 35
FUNCTION m36
   RETURN 36
FUNCTION m37
   RETURN 37
FUNCTION m38
   RETURN 38
FUNCTION m39
   RETURN 39
FUNCTION m40
   RETURN 40
FUNCTION m41
   RETURN 41
FUNCTION m42
   RETURN 42
FUNCTION m43
   RETURN 43
FUNCTION m44
   RETURN 44
FUNCTION m45
   RETURN 45
FUNCTION m46
   RETURN 46
FUNCTION m47
   RETURN 47
FUNCTION m48
   RETURN 48
FUNCTION m49
   RETURN 49
FUNCTION m50
   RETURN 50
FUNCTION m51
   RETURN 51
FUNCTION m52
   RETURN 52
FUNCTION m53
   RETURN 53
FUNCTION m54
   RETURN 54
FUNCTION m55
   RETURN 55
FUNCTION m56
   RETURN 56
FUNCTION m57
   RETURN 57
FUNCTION m58
   RETURN 58
FUNCTION m59
   RETURN 59
FUNCTION m60
   RETURN 60
FUNCTION m61
   RETURN 61
FUNCTION m62
   RETURN 62
FUNCTION m63
   RETURN 63
FUNCTION m64
   RETURN 64
FUNCTION m65
   RETURN 65
FUNCTION m66
   RETURN 66
FUNCTION m67
   RETURN 67
FUNCTION m68
   RETURN 68
FUNCTION m69
   RETURN 69
FUNCTION m70
   RETURN 70
FUNCTION m71
   RETURN 71
FUNCTION m72
   RETURN 72
FUNCTION m73
   RETURN 73
FUNCTION m74
   RETURN 74
FUNCTION m75
   RETURN 75
FUNCTION m76
   RETURN 76
FUNCTION m77
   RETURN 77
FUNCTION m78
   RETURN 78
FUNCTION m79
   RETURN 79
FUNCTION m80
   RETURN 80
FUNCTION m81
   RETURN 81
FUNCTION m82
   RETURN 82
FUNCTION m83
   RETURN 83
FUNCTION m84
   RETURN 84
FUNCTION m85
   RETURN 85
FUNCTION m86
   RETURN 86
FUNCTION m87
   RETURN 87
FUNCTION m88
   RETURN 88
FUNCTION m89
   RETURN 89
FUNCTION m90
   RETURN 90
FUNCTION m91
   RETURN 91
FUNCTION m92
   RETURN 92
FUNCTION m93
   RETURN 93
FUNCTION m94
   RETURN 94
FUNCTION m95
   RETURN 95
FUNCTION m96
   RETURN 96
FUNCTION m97
   RETURN 97
FUNCTION m98
   RETURN 98
FUNCTION m99
   RETURN 99
FUNCTION m100
   RETURN 100
FUNCTION m101
   RETURN 101
FUNCTION m102
   RETURN 102
FUNCTION m103
   RETURN 103
FUNCTION m104
   RETURN 104
FUNCTION m105
   RETURN 105
FUNCTION m106
   RETURN 106
FUNCTION m107
   RETURN 107
FUNCTION m108
   RETURN 108
FUNCTION m109
   RETURN 109
FUNCTION m110
   RETURN 110
FUNCTION m111
   RETURN 111
FUNCTION m112
   RETURN 112
FUNCTION m113
   RETURN 113
FUNCTION m114
   RETURN 114
FUNCTION m115
   RETURN 115
FUNCTION m116
   RETURN 116
FUNCTION m117
   RETURN 117
FUNCTION m118
   RETURN 118
FUNCTION m119
   RETURN 119
FUNCTION m120
   RETURN 120
FUNCTION last
   RETURN this.m120() + this.m1()
ENDCLASS
