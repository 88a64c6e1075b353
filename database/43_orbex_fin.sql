-- Schema ORBEX_FIN: title species, indexes (currencies) and their quotations, payable
-- occurrences, collection species, banks, agencies and current accounts.
CREATE SCHEMA IF NOT EXISTS orbex_fin;

CREATE TABLE IF NOT EXISTS orbex_fin.especie_titulo (
  sequencial_especie_titulo numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.especie_titulo
  ADD COLUMN IF NOT EXISTS codigo_especie varchar2(10),
  ADD COLUMN IF NOT EXISTS descricao      varchar2(100);

-- Indexes: currencies and price indexes. CIFRA is the currency sign.
CREATE TABLE IF NOT EXISTS orbex_fin.indice (
  codigo_indice numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.indice
  ADD COLUMN IF NOT EXISTS descricao varchar2(60),
  ADD COLUMN IF NOT EXISTS tipo      varchar2(1),
  ADD COLUMN IF NOT EXISTS cifra     varchar2(5);

-- Quotations of an index from a date on.
CREATE TABLE IF NOT EXISTS orbex_fin.cotacao_indice (
  codigo_indice numeric NOT NULL REFERENCES orbex_fin.indice,
  data          date NOT NULL,
  valor         numeric NOT NULL,
  PRIMARY KEY (codigo_indice, data)
);

-- The index's value on a date: its latest quotation up to that date (NULL when none).
CREATE OR REPLACE FUNCTION orbex_fin.valor_indice(p_indice numeric, p_data date) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT c.valor FROM orbex_fin.cotacao_indice c
   WHERE c.codigo_indice = p_indice AND c.data <= p_data
   ORDER BY c.data DESC
   LIMIT 1
$$;

CREATE TABLE IF NOT EXISTS orbex_fin.ocorrencia_pagar (
  id_ocorrencia_pagar numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.ocorrencia_pagar
  ADD COLUMN IF NOT EXISTS descricao varchar2(100);

-- TIPO: 'CO' Cobrança, 'CA' Carteira, 'CH' Cheque-Pré, 'AV' À Vista.
CREATE TABLE IF NOT EXISTS orbex_fin.especie_cobranca (
  id_especie_cobranca numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.especie_cobranca
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS tipo      varchar2(2);

-- A bank's SEQUENCIAL_CONTA_CORRENTE is its default current account.
CREATE TABLE IF NOT EXISTS orbex_fin.banco (
  codigo_banco numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.banco
  ADD COLUMN IF NOT EXISTS nome                      varchar2(100),
  ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric;

CREATE TABLE IF NOT EXISTS orbex_fin.agencia (
  sequencial_agencia numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.agencia
  ADD COLUMN IF NOT EXISTS codigo_banco   numeric,
  ADD COLUMN IF NOT EXISTS codigo_agencia varchar2(10),
  ADD COLUMN IF NOT EXISTS nome           varchar2(100);

CREATE TABLE IF NOT EXISTS orbex_fin.conta_corrente (
  sequencial_conta_corrente numeric PRIMARY KEY
);
ALTER TABLE orbex_fin.conta_corrente
  ADD COLUMN IF NOT EXISTS numero_conta       numeric,
  ADD COLUMN IF NOT EXISTS nome               varchar2(100),
  ADD COLUMN IF NOT EXISTS codigo_banco       numeric,
  ADD COLUMN IF NOT EXISTS sequencial_agencia numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa     numeric;
