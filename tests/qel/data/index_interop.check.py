# An outside index reader (the Perl XBase modules) lists the keys of the
# production tag NAME and of agex.ndx in order with their record numbers;
# dbfread still reads the table beside its production index.
import subprocess
import dbfread

LIST = r'''
use XBase::Index;
my ($file, $tag) = @ARGV;
my $index = defined $tag ? XBase::Index->new($file, "tag" => $tag) : XBase::Index->new($file);
die XBase::Index->errstr unless $index;
$index->prepare_select;
while (my ($key, $record) = $index->fetch) { print "$key $record\n"; }
'''

def keys(*args):
    out = subprocess.run(["/usr/bin/perl", "-e", LIST, *args], check=True, capture_output=True, text=True).stdout
    return [tuple(line.rsplit(" ", 1)) for line in out.splitlines()]

names = keys("people.mdx", "NAME")
assert [(k.rstrip(), r) for k, r in names] == [("ANN", "1"), ("BOB", "2"), ("CID", "3")], names
ages = keys("agex.ndx")
assert [(float(k), r) for k, r in ages] == [(27.0, "3"), (31.0, "1"), (42.0, "2")], ages
assert open("people.dbf", "rb").read()[28] == 1
rows = [(r["NAME"], r["AGE"]) for r in dbfread.DBF("people.dbf")]
assert rows == [("ANN", 31), ("BOB", 42), ("CID", 27)], rows
