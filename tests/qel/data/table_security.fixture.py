# Makes table_security.files/: DBSYSTEM.DB (administrator "ADMIN"; ANN and
# BOB of GRP, levels 2 and 5, password "PW") and protected.dbf (people.dbf
# protected for GRP, edit level 3), written from the documented layouts of
# vxe/users_file.cpp and vxe/protected_table.cpp alone. Run once by hand:
#   /usr/bin/python3 table_security.fixture.py   (needs python3-cryptography)
import hashlib, os, struct
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'table_security.files')
iterations = 100000
tables_key = os.urandom(32)
file_id = os.urandom(16)


def sealed_for(password):
    salt = os.urandom(16)
    derived = hashlib.pbkdf2_hmac('sha256', password.encode(), salt, iterations, 64)
    nonce = os.urandom(12)
    return salt, derived[:32], nonce + AESGCM(derived[32:]).encrypt(nonce, tables_key, None)


header = bytearray(144)
header[0:8] = b'VXEUSERS'
struct.pack_into('<HHI', header, 8, 1, 0, iterations)
header[16:32] = file_id
salt, verifier, sealed = sealed_for('ADMIN')
header[32:48], header[48:80], header[80:140] = salt, verifier, sealed
users = [('ANN', 'GRP', 'Ann Smith', 2), ('BOB', 'GRP', 'Bob Jones', 5)]
struct.pack_into('<I', header, 140, len(users))
out = bytes(header)
for n, (user, group, full, level) in enumerate(users, 1):
    slot = bytearray(176)
    slot[0] = 1
    struct.pack_into('<H', slot, 2, n)
    slot[4:4 + len(user)], slot[13:13 + len(group)], slot[22:22 + len(full)] = user.encode(), group.encode(), full.encode()
    struct.pack_into('<H', slot, 54, level)
    salt, verifier, sealed = sealed_for('PW')
    slot[56:72], slot[72:104], slot[104:164] = salt, verifier, sealed
    out += bytes(slot)
open(os.path.join(here, 'DBSYSTEM.DB'), 'wb').write(out)

plain = open(os.path.join(here, 'people.dbf'), 'rb').read()
plain_header = struct.unpack_from('<H', plain, 8)[0]
table_key = os.urandom(32)
key_nonce = os.urandom(12)
sealed_key = key_nonce + AESGCM(tables_key).encrypt(key_nonce, table_key, file_id)  # nonce, 32, tag
rights = b'GRP'.ljust(9, b'\0') + struct.pack('<HHHH', 8, 8, 3, 8) + struct.pack('<H', 0)
block_size = 16 + 60 + len(rights) + 84 + 8
size = plain_header + block_size
table = bytearray(plain[:plain_header])
table[15] = 1
struct.pack_into('<H', table, 8, size)
table += file_id + sealed_key + rights + bytes(84) + b'VSEC' + struct.pack('<HH', 1, block_size)
aad = bytes(table[:size - 92]) + bytes(table[size - 8:size]) + b'\0'
nonce = os.urandom(12)
cipher = AESGCM(table_key).encrypt(nonce, plain[plain_header:], aad)
seals_at = size - 92
table[seals_at:seals_at + 12] = nonce
table[seals_at + 12:seals_at + 28] = cipher[-16:]
table += cipher[:-16]
open(os.path.join(here, 'protected.dbf'), 'wb').write(table)
